#include "battle/battle_core.h"

#include "core/asset_manifest.h"

namespace {

template <std::size_t N>
void loadImages(const char* const (&paths)[N], std::int32_t (&handles)[N]) {
    for (std::size_t i = 0; i < N; ++i) handles[i] = kit::loadImage(paths[i]);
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
    images.disabledImage = kit::loadImage(assets::kUsedCard);
    loadImages(assets::kAttackSwitch, images.attackButtonImages);
    loadImages(assets::kRecoverSwitch, images.recoverButtonImages);
    loadImages(assets::kDrawSwitch, images.drawButtonImages);
    loadImages(assets::kHeroPoses, images.heroImages);
    loadImages(assets::kOpponentPoses, images.opponentImages);
    images.portraitFrameImage = kit::loadImage(assets::kPortraitFrame);
    loadImages(assets::kLifeBars, images.lifeImages);
    images.hpFrameImage = kit::loadImage(assets::kHpFrame);
    images.hpBackImage = kit::loadImage(assets::kHpBack);
    images.cardBackImage = kit::loadImage(assets::kCardBack);
    loadImages(assets::kTurnFrames, images.turnFrameImages);
}

std::vector<std::int32_t> battleOnlyImages(const BattleImages& images) {
    std::vector<std::int32_t> handles(std::begin(images.turnFrameImages),
                                      std::end(images.turnFrameImages));
    handles.insert(handles.end(), std::begin(images.heroImages), std::end(images.heroImages));
    handles.insert(handles.end(), std::begin(images.opponentImages),
                   std::end(images.opponentImages));
    return handles;
}
