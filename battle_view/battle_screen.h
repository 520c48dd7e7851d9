// The battle screen both battle kinds draw: the shared battle core painted
// back to front, with what differs between the kinds (who is pictured where,
// the banner texts, the recoveries-left count, the input's sleep through the
// opponent's turn, the effect strips) given by a small description.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/battle_core.h"
#include "battle/effect_strips.h"

constexpr int kPosesPerCharacter = 3;

// The battle's own text size (numbers, "＝", operators, 決 定). A frame sets it
// first, so nothing drawn before (a hand-over screen, a notice band) can
// shrink the board's texts.
constexpr int kBattleTextSize = 40;

// One corner's picture: its three poses (rest, hit, third) and whether the
// frame picture goes over it.
struct Portrait {
    std::int32_t poses[kPosesPerCharacter] = {-1, -1, -1};
    bool framed = false;
    bool shown = true;  // a corner with nobody in it draws nothing at all
};

// The two turn banners' words.
struct BannerTexts {
    const char* player = "あなたのターンだよ";
    const char* opponent = "あいてのターンです";
};

struct OpponentView {
    Portrait player;    // bottom left
    Portrait opponent;  // top right
    const char* playerBanner = BannerTexts{}.player;
    const char* opponentBanner = BannerTexts{}.opponent;
    bool showRecoverCount = true;   // the player's recoveries left on the switch
    bool holdInputCooldown = true;  // the attack input sleeps through the opponent's turn
    bool twoStepDefense = false;    // the opponent's defence has a second operator and number
    EffectStrips* strips = nullptr;
    // The opponent's operator uses by position, shown in a row under the
    // opponent's bar; none for an opponent whose stocks are not shown.
    const std::int32_t* opponentStocks = nullptr;
};

// One frame of a battle, stepping its animations; hand is the player's cards.
void drawBattleScreen(BattleCore& b, const BattleImages& images, const OpponentView& view,
                      const std::vector<std::int32_t>& hand);
