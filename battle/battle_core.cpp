#include "battle/battle_core.h"

#include "core/asset_manifest.h"
#include "core/load_queue.h"

namespace {

template <std::size_t N>
void loadImages(const char* const (&paths)[N], std::int32_t (&handles)[N],
                bool heldFromStart = true) {
    for (std::size_t i = 0; i < N; ++i) loadPictureLater(handles[i], paths[i], heldFromStart);
}

}  // namespace

int operatorIndexForCode(int code) {
    switch (code) {
        case kCodePlus:
            return kOpPlus;
        case kCodeMinus:
            return kOpMinus;
        case kCodeTimes:
            return kOpTimes;
        case kCodeDivide:
            return kOpDivide;
        default:
            return -1;
    }
}

int operatorCodeForIndex(int index) {
    switch (index) {
        case kOpPlus:
            return kCodePlus;
        case kOpMinus:
            return kCodeMinus;
        case kOpTimes:
            return kCodeTimes;
        case kOpDivide:
            return kCodeDivide;
        default:
            return -1;
    }
}

void loadBattleImages(BattleImages& images) {
    loadImages(assets::kCardFaces, images.cardImages);
    loadImages(assets::kOperatorCards, images.operatorImages);
    loadImages(assets::kOperatorAnims, images.operatorAnimImages);
    loadImages(assets::kTurnBadges, images.turnBadgeImages);
    images.colours[0] = kit::colour(255, 50, 50);
    // One recovery left: the yellow darkened to olive, readable on the switch's cream window.
    images.colours[1] = kit::colour(110, 110, 25);
    images.colours[2] = kit::colour(50, 50, 255);
    loadImages(assets::kDecideButton, images.decideImages);
    loadPictureLater(images.disabledImage, assets::kUsedCard);
    loadImages(assets::kAttackSwitch, images.attackButtonImages);
    loadImages(assets::kRecoverSwitch, images.recoverButtonImages);
    loadImages(assets::kDrawSwitch, images.drawButtonImages);
    // Poses and turn plates show only in a battle: held from the mode screen on.
    loadImages(assets::kHeroPoses, images.heroImages, false);
    loadImages(assets::kOpponentPoses, images.opponentImages, false);
    loadPictureLater(images.portraitFrameImage, assets::kPortraitFrame);
    loadImages(assets::kLifeBars, images.lifeImages);
    loadPictureLater(images.hpFrameImage, assets::kHpFrame);
    loadPictureLater(images.hpBackImage, assets::kHpBack);
    loadPictureLater(images.cardBackImage, assets::kCardBack);
    loadImages(assets::kTurnFrames, images.turnFrameImages, false);
}

std::vector<std::int32_t> battleOnlyImages(const BattleImages& images) {
    std::vector<std::int32_t> handles(std::begin(images.turnFrameImages),
                                      std::end(images.turnFrameImages));
    handles.insert(handles.end(), std::begin(images.heroImages), std::end(images.heroImages));
    handles.insert(handles.end(), std::begin(images.opponentImages),
                   std::end(images.opponentImages));
    return handles;
}
