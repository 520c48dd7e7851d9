#include "battle/effect_strips.h"

#include "core/asset_manifest.h"
#include "core/load_queue.h"
#include "kit/kit.h"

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
