// Loading the battle's pictures and effect strips: the screen's, not the rules'.
#include "battle_view/battle_images.h"

#include "core/asset_manifest.h"
#include "core/load_queue.h"
#include "kit/kit.h"

namespace {

template <std::size_t N>
void loadImages(const char* const (&paths)[N], std::int32_t (&handles)[N],
                bool heldFromStart = true) {
    for (std::size_t i = 0; i < N; ++i) loadPictureLater(handles[i], paths[i], heldFromStart);
}

}  // namespace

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

void loadEffectStrips(EffectStrips& strips) {
    loadLater(
        [&strips] {
            // attack.png: 5 x 3 cells of 58 px, the last row only three wide.
            kit::loadImageCells(assets::kAttackStrip, kAttackCellCount, 5, 3, 58, 58,
                                strips.attackCells);
        },
        assets::kAttackStrip);
    loadLater(
        [&strips] {
            // recover.png: 5 x 4 cells of 120 px.
            kit::loadImageCells(assets::kRecoverStrip, kRecoverCellCount, 5, 4, 120, 120,
                                strips.recoverCells);
        },
        assets::kRecoverStrip);
    strips.attackFrame = 0;
    strips.recoverFrame = 0;
}

void comBattleLoadImages(ComBattle& b) {
    loadBattleImages(b.images);
    loadEffectStrips(b.strips);
}
