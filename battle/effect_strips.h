// The two sprite strips played over the portraits: the hit sparks and the
// healing glow. One record per battle kind, so their frame counters are apart.
#pragma once

#include <cstdint>

constexpr int kAttackCellCount = 13;
constexpr int kRecoverCellCount = 20;

struct EffectStrips {
    std::int32_t attackCells[kAttackCellCount] = {-1, -1, -1, -1, -1, -1, -1,
                                                  -1, -1, -1, -1, -1, -1};
    std::int32_t recoverCells[kRecoverCellCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t attackFrame = 0;   // 0..59
    std::int32_t recoverFrame = 0;  // 0..99
};
