// The battle screen against the computer on the headless kit: what one frame
// draws, where and in which order: bars, portraits, hands, buttons and words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle/effect_strips.h"
#include "battle_view/com_battle_view.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "kit/headless/headless.h"
#include "tests/battle_screen_fixture.h"
#include "tests/test_support.h"

namespace {

// Adds nothing to BattleScreenTest; every helper used below (frame, withPath, textAt, pathOf,
// place, the shared b and input) comes from that fixture, so each test here draws one frame of the
// computer battle and inspects its draw list.
class BattleViewTest : public BattleScreenTest {};

// ---- hit-point bars ------------------------------------------------------------------

TEST_F(BattleViewTest, LifeBarTurnsToTheWarningPictureOutsideElevenToThirtyNine) {
    // One hit-point value tried on one side, and the bar picture that side must show; the other
    // side is held at 25 and must keep kLifeBars[0].
    struct Case {
        int hp;
        const char* bar;
    };
    // The edges of the range: 10 and 40 lie just outside 11..39 and take the warning picture
    // kLifeBars[1], 11 and 39 lie just inside and keep kLifeBars[0], and 1 and 49 check the far
    // ends.
    const Case cases[] = {{10, assets::kLifeBars[1]}, {11, assets::kLifeBars[0]},
                          {39, assets::kLifeBars[0]}, {40, assets::kLifeBars[1]},
                          {1, assets::kLifeBars[1]},  {49, assets::kLifeBars[1]}};
    for (const Case& c : cases) {
        // Side 0 puts the value on the player and side 1 on the computer, so the choice is checked
        // for both bars.
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE("hp " + std::to_string(c.hp) + (side == 0 ? " player" : " computer"));
            b.rules.playerHp = side == 0 ? c.hp : 25;
            b.rules.opponentHp = side == 1 ? c.hp : 25;
            // The bar ends are placed as the points would put them: the player's grows right from
            // x 100 and the computer's left from x 700, 14 pixels a point; hp 10 gives a player
            // end of 240 or a computer start of 560.
            b.anims.hpBar.playerBarEnd = 100 + 14 * b.rules.playerHp;
            b.anims.hpBar.opponentBarEnd = 700 - 14 * b.rules.opponentHp;
            const auto draws = frame();
            std::vector<Draw> bars;
            for (const Draw& d : draws) {
                // Only stretched pictures under the life-bar folder count; the backs and frames
                // drawn around the bars are other pictures and are left out.
                if (d.kind == Kind::Stretched && pathStartsWith(d, "Graph/Button/Life")) {
                    bars.push_back(d);
                }
            }
            ASSERT_EQ(bars.size(), 2u);
            // Taking the first as the player's and the second as the computer's rests on the
            // player's bar being drawn first, which BarsSitBetweenTheirBackAndFrame also requires.
            const Draw& player = bars[0];
            const Draw& com = bars[1];
            EXPECT_EQ(pathOf(side == 0 ? player : com), c.bar);
            EXPECT_EQ(pathOf(side == 0 ? com : player), assets::kLifeBars[0]);
            EXPECT_EQ(player.x, 100);
            EXPECT_EQ(player.y, 400);
            EXPECT_EQ(player.x2, 100 + 14 * b.rules.playerHp);
            EXPECT_EQ(player.y2, 432);
            EXPECT_EQ(com.x, 700 - 14 * b.rules.opponentHp);
            EXPECT_EQ(com.y, 0);
            EXPECT_EQ(com.x2, 700);
            EXPECT_EQ(com.y2, 32);
            // The numbers are found by their exact points, (433, 403) for the player and (333, 3)
            // for the computer; only the player's is required to be black.
            const Draw* playerNumber = textAt(draws, 433, 403);
            const Draw* comNumber = textAt(draws, 333, 3);
            ASSERT_NE(playerNumber, nullptr);
            ASSERT_NE(comNumber, nullptr);
            EXPECT_EQ(playerNumber->text, std::to_string(b.rules.playerHp));
            EXPECT_EQ(comNumber->text, std::to_string(b.rules.opponentHp));
            EXPECT_EQ(playerNumber->colour, kit::colour(0, 0, 0));
        }
    }
}

// The numbers stand inside their bar's window, clear of the frame's dark edges
// (4 pixels at the top and bottom of the 32-pixel bar) and of the window's top:
// at the menus' size (40) they ran over both edges and the top one was cut.
TEST_F(BattleViewTest, HitPointNumbersStayInsideTheirBarsWindow) {
    // Three pixels is kept on every side, so a number touching the bar's dark edge fails.
    constexpr int kBarEdge = 3;  // the text's cell keeps this much off the bar's edges
    // Negative, zero and three-digit values are included so numbers of one to three characters,
    // such as "-10", are all measured against the window.
    for (const int hp : {-10, -1, 0, 7, 25, 49, 50, 99}) {
        SCOPED_TRACE("hp " + std::to_string(hp));
        b.rules.playerHp = hp;
        b.rules.opponentHp = hp;
        const auto draws = frame();
        const HpBar& bar = b.anims.hpBar;
        struct Side {
            int top, bottom, left, right;
        };
        // The player's window runs from its bar's left edge to the screen's right edge, the
        // computer's from x 0 to its bar's right edge; tops and bottoms come from the HpBar the
        // frame drew with.
        const Side sides[] = {
            {bar.playerBarTop, bar.playerBarBottom, bar.playerBarLeft, kit::kScreenWidth},
            {bar.opponentBarTop, bar.opponentBarBottom, 0, bar.opponentBarRight},
        };
        int found = 0;
        for (const Draw& d : draws) {
            if (d.kind != Kind::Text || d.text != std::to_string(hp)) continue;
            for (const Side& s : sides) {
                // A text with the same characters elsewhere on the screen is skipped unless its
                // top lies from 40 above the bar's top down to the bar's bottom.
                if (d.y < s.top - 40 || d.y > s.bottom) continue;  // another number
                ++found;
                EXPECT_GE(d.y, s.top + kBarEdge);
                EXPECT_LE(d.y + d.fontSize, s.bottom - kBarEdge);
                EXPECT_GE(d.x, s.left + kBarEdge);
                EXPECT_LE(d.x + textWidth(d.text, d.fontSize), s.right - kBarEdge);
                EXPECT_GE(d.y, 0) << "not cut by the window's top";
            }
        }
        // Both sides carry the same value, so exactly two matching numbers, one per bar, must have
        // been found.
        EXPECT_EQ(found, 2);
    }
}

// The first six draws must be both backs, then both bars, then both frames, the player's before
// the computer's in each pair; the computer's bar at x 350 is 700 - 14 * 25.
TEST_F(BattleViewTest, BarsSitBetweenTheirBackAndFrame) {
    const auto draws = frame();
    std::vector<std::pair<std::string, std::pair<int, int>>> firstSix;
    for (size_t i = 0; i < 6 && i < draws.size(); ++i) {
        firstSix.push_back({pathOf(draws[i]), {draws[i].x, draws[i].y}});
    }
    using P = std::pair<int, int>;
    const std::vector<std::pair<std::string, P>> expected = {
        {assets::kHpBack, P{100, 400}},      {assets::kHpBack, P{0, 0}},
        {assets::kLifeBars[0], P{100, 400}}, {assets::kLifeBars[0], P{350, 0}},
        {assets::kHpFrame, P{100, 400}},     {assets::kHpFrame, P{0, 0}},
    };
    EXPECT_EQ(firstSix, expected);
    // The back is drawn opaque and both frames transparent, over the bars.
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_TRUE(draws[4].transparent);
    EXPECT_TRUE(draws[5].transparent);
}

// ---- portraits ----------------------------------------------------------------------

TEST_F(BattleViewTest, OpponentPortraitFollowsTheTypeAndNoneIsDrawnOutsideOneToSix) {
    // Types from -1 to 7 reach past both ends of the valid range 1..6.
    for (int type = -1; type <= 7; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        selectedOpponent = type;
        const auto draws = frame();
        std::vector<Draw> enemy;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Character/敵/")) enemy.push_back(d);
        }
        // Outside the range nothing from the opponent folder is drawn, yet the hero, the five card
        // backs and the turn badge still appear, so the frame is not cut short.
        if (type < 1 || type > 6) {
            EXPECT_TRUE(enemy.empty());
            // Everything else is still there.
            EXPECT_EQ(withPath(draws, assets::kHeroPoses[0]).size(), 1u);
            EXPECT_EQ(withPath(draws, assets::kCardBack).size(), 5u);
            EXPECT_EQ(withPath(draws, assets::kTurnBadges[0]).size(), 1u);
            continue;
        }
        // In range the type's first pose comes first and the frame second, both
        // opaque-then-transparent at (700, 0); the index (type - 1) * 3 steps through three poses
        // per type.
        ASSERT_EQ(enemy.size(), 2u);
        EXPECT_EQ(pathOf(enemy[0]), assets::kOpponentPoses[(type - 1) * 3]);
        EXPECT_EQ(pathOf(enemy[1]), assets::kPortraitFrame);
        for (const Draw& d : enemy) {
            EXPECT_EQ(d.kind, Kind::Image);
            EXPECT_EQ(d.x, 700);
            EXPECT_EQ(d.y, 0);
        }
        EXPECT_FALSE(enemy[0].transparent);
        EXPECT_TRUE(enemy[1].transparent);
    }
}

TEST_F(BattleViewTest, PosePickedByHitPointsIsPaintedUnderThePortraitAtTheSamePoint) {
    struct Case {
        int playerHp, comHp;
        std::uint8_t recoverMode, comRecovering;
        // Pose numbers here are 1-based into the pose tables, and 0 means no extra pose is painted
        // under the portrait.
        int heroUnder, comUnder;  // pose 1..3 under the portrait, 0 for none
    };
    // For example player 9 against 25 puts hero pose 2 and computer pose 3 under, player 41 only
    // hero pose 2, and 10 against 40 nothing; the healing flags choose pose 3 for their own side.
    const Case cases[] = {
        {25, 25, 0, 0, 0, 0}, {9, 25, 0, 0, 2, 3},  {41, 25, 0, 0, 2, 0}, {10, 40, 0, 0, 0, 0},
        {25, 9, 0, 0, 3, 2},  {25, 25, 1, 0, 3, 0}, {25, 25, 0, 1, 0, 3}, {5, 45, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerHp) + " / " + std::to_string(c.comHp));
        b.rules.playerHp = c.playerHp;
        b.rules.opponentHp = c.comHp;
        b.rules.recoverMode = c.recoverMode;
        b.rules.opponentRecovering = c.comRecovering;
        const auto draws = frame();
        std::vector<std::string> hero, enemy;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Character/主人公/")) {
                hero.push_back(pathOf(d));
                EXPECT_EQ(d.x, 0);
                EXPECT_EQ(d.y, 340);
            }
            if (pathStartsWith(d, "Graph/Character/敵/")) enemy.push_back(pathOf(d));
        }
        std::vector<std::string> heroWant, enemyWant;
        // Expected order: the extra pose first, then the resting pose on top; each computer pose
        // is followed by its own frame, so the frame appears twice when a pose is under it.
        if (c.heroUnder) heroWant.push_back(assets::kHeroPoses[c.heroUnder - 1]);
        heroWant.push_back(assets::kHeroPoses[0]);
        if (c.comUnder) {
            enemyWant.push_back(assets::kOpponentPoses[c.comUnder - 1]);
            enemyWant.push_back(assets::kPortraitFrame);
        }
        enemyWant.push_back(assets::kOpponentPoses[0]);
        enemyWant.push_back(assets::kPortraitFrame);
        EXPECT_EQ(hero, heroWant);
        EXPECT_EQ(enemy, enemyWant);
    }
}

// ---- frame order ------------------------------------------------------------------------

TEST_F(BattleViewTest, OneFramePaintsItsPartsBackToFront) {
    // Hit flags, a card being drawn, a full hand, an expression card and draw-return mode are all
    // set so every layer of the screen is present in this one frame.
    b.rules.playerHitFlag = 1;
    b.rules.opponentHitFlag = 1;
    b.rules.lastDrawCount = 1;
    b.playerHand = {1, 2, 3, 4, 5, 6};
    b.rules.handCount = 6;
    b.anims.drawAnim.cardFlipping = 1;  // an earlier card still turning while this one slides
    b.anims.drawAnim.flipRect = {560, 440, 660, 590};
    place(1, 7);
    b.rules.drawReturnPhase = DrawReturnAttack;
    b.anims.drawAnim.badgeFlipping = 0;
    const auto draws = frame();

    // Returns -1 when nothing matches, which the ASSERT_GE below reports by the layer's name.
    auto firstIndex = [&](auto pred) {
        for (size_t i = 0; i < draws.size(); ++i) {
            if (pred(draws[i])) return static_cast<int>(i);
        }
        return -1;
    };
    auto path = [&](std::string p) { return [p](const Draw& d) { return pathOf(d) == p; }; };
    auto text = [&](std::string t) {
        return [t](const Draw& d) { return d.kind == Kind::Text && d.text == t; };
    };
    // Layers listed back to front; the effects are found by the attack strip's cell "#0", the
    // turning card as the stretched draw at the flip rectangle's top (y 440), and the computer's
    // cards as rotated draws at y 75.
    const std::vector<std::pair<const char*, int>> order = {
        {"bars", firstIndex(path(assets::kHpBack))},
        {"hero", firstIndex(path(assets::kHeroPoses[1]))},
        {"opponent", firstIndex(path(assets::kOpponentPoses[1]))},
        {"effects", firstIndex(path(std::string(assets::kAttackStrip) + "#0"))},
        {"hand", firstIndex(path(assets::kCardFaces[1]))},
        {"turn-over",
         firstIndex([](const Draw& d) { return d.kind == Kind::Stretched && d.y == 440; })},
        {"computer's cards",
         firstIndex([](const Draw& d) { return d.kind == Kind::Rotated && d.y == 75; })},
        {"operators", firstIndex(path(assets::kOperatorCards[0]))},
        {"attack line", firstIndex(text("7"))},
        {"marker", firstIndex(path(assets::kUsedCard))},
        {"equals", firstIndex(text("＝"))},
        {"confirm", firstIndex(path(assets::kDecideButton[0]))},
        {"switch", firstIndex(path(assets::kAttackSwitch[0]))},
        {"draw", firstIndex(path(assets::kDrawSwitch[0]))},
        {"status", firstIndex(text("ドロー"))},
        {"banner", firstIndex(path(assets::kTurnFrames[0]))},
        {"badge", firstIndex(path(assets::kTurnBadges[0]))},
    };
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(order[i].second, 0) << order[i].first << " is missing";
        if (i > 0) {
            EXPECT_LT(order[i - 1].second, order[i].second)
                << order[i - 1].first << " must come before " << order[i].first;
        }
    }
    // The badge must be the very last draw of the frame, so nothing is painted over it.
    EXPECT_EQ(static_cast<int>(draws.size()) - 1, order.back().second);
}

// ---- hands ------------------------------------------------------------------------------

TEST_F(BattleViewTest, HandsStayInsideTheirTables) {
    struct Case {
        std::vector<std::int32_t> hand;
        int handCount;
        int comHandCount;
        // A negative entry marks a slot whose value draws no card face.
        std::vector<int> shown;  // values drawn, slot by slot
        int comShown;
    };
    // Rows show the caps: a count above the hand's length draws only the cards held, nine computer
    // cards show 7, values outside 0..9 leave their slot empty, and a count of -2 draws no backs.
    const Case cases[] = {
        {{3, 0, 9, 4, 5}, 5, 5, {3, 0, 9, 4, 5}, 5},
        {{3, 0, 9}, 5, 9, {3, 0, 9}, 7},            // count above the hand's length
        {{3, 12, -1, 4}, 4, 0, {3, -1, -1, 4}, 0},  // values outside 0..9 draw nothing
        {{1, 2, 3, 4, 5, 6, 7, 8}, 9, -2, {1, 2, 3, 4, 5, 6, 7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hand count " + std::to_string(c.handCount));
        b.playerHand = c.hand;
        b.rules.handCount = c.handCount;
        b.opponent.handCount = c.comHandCount;
        const auto draws = frame();
        std::vector<Draw> faces, backs;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Card/No") && d.y == 515) faces.push_back(d);
            if (pathOf(d) == assets::kCardBack && d.y == 75) backs.push_back(d);
        }
        // next walks the faces in draw order while i walks the slots, so an empty slot keeps its
        // place and slot i sits at x 60 + 110 * i.
        size_t next = 0;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            if (c.shown[i] < 0) continue;
            ASSERT_LT(next, faces.size());
            EXPECT_EQ(pathOf(faces[next]), assets::kCardFaces[c.shown[i]]);
            EXPECT_EQ(faces[next].x, 60 + 110 * static_cast<int>(i));
            EXPECT_DOUBLE_EQ(faces[next].scale, 1.0);
            EXPECT_FALSE(faces[next].transparent);
            ++next;
        }
        EXPECT_EQ(next, faces.size());
        ASSERT_EQ(backs.size(), static_cast<size_t>(c.comShown));
        for (int i = 0; i < c.comShown; ++i) {
            // The computer's backs are drawn at half scale, 30 pixels apart from x 490.
            EXPECT_EQ(backs[i].x, 490 + 30 * i);
            EXPECT_DOUBLE_EQ(backs[i].scale, 0.5);
        }
    }
}

// ---- buttons and words -------------------------------------------------------------------

TEST_F(BattleViewTest, OperatorButtonsShowTheirDraftUsesAndPlayTheirAnimationWhenHovered) {
    // Each operator gets a different draft stock, 0 included, so every label can be matched to its
    // own button.
    b.rules.operatorStockDraft[0] = 3;
    b.rules.operatorStockDraft[1] = 0;
    b.rules.operatorStockDraft[2] = 2;
    b.rules.operatorStockDraft[3] = 1;
    const int xs[4] = {125, 245, 365, 485};
    // hovered -1 moves the mouse to x 800, clear of every button; otherwise the point is offset 24
    // from that button's x and y.
    for (int hovered = -1; hovered < 4; ++hovered) {
        SCOPED_TRACE("hovered " + std::to_string(hovered));
        input.mouseX = hovered < 0 ? 800 : xs[hovered] + 24;
        input.mouseY = 370 - 24;
        const auto draws = frame();
        for (int k = 0; k < 4; ++k) {
            const auto image = withPath(draws, assets::kOperatorCards[k]);
            ASSERT_EQ(image.size(), 1u);
            EXPECT_EQ(image[0].x, xs[k]);
            EXPECT_EQ(image[0].y, 370);
            EXPECT_DOUBLE_EQ(image[0].scale, 0.5);
            // Each stock label is found at 29 right of its button and at y 360.
            const Draw* uses = textAt(draws, xs[k] + 29, 360);
            ASSERT_NE(uses, nullptr);
            EXPECT_EQ(uses->text, std::to_string(b.rules.operatorStockDraft[k]));
            // Beside its picture (100 pixels at half size: x +-25) with a gap,
            // not touching it, and above the player's bar (y 400).
            EXPECT_GE(uses->x, xs[k] + 25 + 3);
            if (k + 1 < 4) {
                EXPECT_LE(uses->x + textWidth(uses->text, uses->fontSize), xs[k + 1] - 25 - 3);
            }
            EXPECT_LE(uses->y + uses->fontSize, 400);
            EXPECT_EQ(uses->colour, kWhite);
            // The hover animation is drawn for the hovered button only and never for the other
            // three.
            EXPECT_EQ(withPath(draws, assets::kOperatorAnims[k]).size(), k == hovered ? 1u : 0u);
        }
    }
}

TEST_F(BattleViewTest, ActionButtonsFollowTheSwitchAndColourTheRecoveriesLeft) {
    struct Case {
        std::uint8_t recoverMode;
        int uses;
        const char* switchImage;
        kit::Colour colour;
    };
    // Two recoveries left are blue, one yellow-brown, none red; -1 takes the colour of 0 and 3 the
    // colour of 2.
    const Case cases[] = {
        {0, 2, assets::kAttackSwitch[0], kit::colour(50, 50, 255)},
        {1, 1, assets::kRecoverSwitch[0], kit::colour(110, 110, 25)},
        {0, 0, assets::kAttackSwitch[0], kit::colour(255, 50, 50)},
        // Outside 0..2 the colour table is not read past its ends.
        {0, -1, assets::kAttackSwitch[0], kit::colour(255, 50, 50)},
        {0, 3, assets::kAttackSwitch[0], kit::colour(50, 50, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("uses " + std::to_string(c.uses));
        b.rules.recoverMode = c.recoverMode;
        b.rules.playerRecoverUses = c.uses;
        const auto draws = frame();
        const auto sw = withPath(draws, c.switchImage);
        ASSERT_EQ(sw.size(), 1u);
        EXPECT_EQ(sw[0].x, 670);
        EXPECT_EQ(sw[0].y, 250);
        // The recoveries count stands at (657, 255), left of the switch at (670, 250).
        const Draw* uses = textAt(draws, 657, 255);
        ASSERT_NE(uses, nullptr);
        EXPECT_EQ(uses->text, std::to_string(c.uses));
        EXPECT_EQ(uses->colour, c.colour);
        const Draw* decide = textAt(draws, 648, 327);
        ASSERT_NE(decide, nullptr);
        EXPECT_EQ(decide->text, "決 定");
        EXPECT_EQ(decide->colour, kit::colour(255, 0, 0));
    }

    // Hover images, each inside its own strict box only.
    struct Hover {
        int x, y;
        const char* image;
    };
    // With recovery mode on, the switch shows the recovery picture, so its hover picture is the
    // one expected at (694, 299).
    b.rules.recoverMode = 1;
    // Each point lies inside one button's box, and of the four hover pictures only that button's
    // may appear.
    const Hover hovers[] = {{774, 381, assets::kDecideButton[1]},
                            {694, 299, assets::kRecoverSwitch[1]},
                            {706, 201, assets::kDrawSwitch[1]}};
    for (const Hover& h : hovers) {
        input.mouseX = h.x;
        input.mouseY = h.y;
        const auto draws = frame();
        int hoverImages = 0;
        for (const char* p : {assets::kDecideButton[1], assets::kRecoverSwitch[1],
                              assets::kDrawSwitch[1], assets::kAttackSwitch[1]}) {
            hoverImages += static_cast<int>(withPath(draws, p).size());
        }
        EXPECT_EQ(hoverImages, 1) << h.image;
        EXPECT_EQ(withPath(draws, h.image).size(), 1u) << h.image;
    }
    // At 774 the confirm button counted as hovered and at 775 it does not, so its box excludes its
    // edge.
    input.mouseX = 775;  // on the confirm button's edge
    input.mouseY = 350;
    EXPECT_TRUE(withPath(frame(), assets::kDecideButton[1]).empty());
}

TEST_F(BattleViewTest, StatusWordsForDrawModeAndHealing) {
    struct Case {
        int drawReturnPhase;
        std::uint8_t recoverMode, comRecovering;
        std::vector<std::pair<std::pair<int, int>, std::string>> words;
    };
    const kit::Colour drawColour = kit::colour(180, 200, 0);
    // Draw-return phase 1 shows ドロー at x 24; phase 2 with recovery mode shows 回復 at 24 and ドロー
    // moved to 88; the computer's healing shows 回復 at (710, 100).
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {{{24, 246}, "ドロー"}}},
        {2, 1, 0, {{{24, 246}, "回復"}, {{88, 246}, "ドロー"}}},
        {0, 0, 1, {{{710, 100}, "回復"}}},
    };
    for (const Case& c : cases) {
        // The phase number alone names the case in a failure.
        SCOPED_TRACE(c.drawReturnPhase);
        b.rules.drawReturnPhase = c.drawReturnPhase;
        b.rules.recoverMode = c.recoverMode;
        b.rules.opponentRecovering = c.comRecovering;
        const auto draws = frame();
        std::vector<std::pair<std::pair<int, int>, std::string>> words;
        for (const Draw& d : draws) {
            if (d.kind == Kind::Text && (d.text == "ドロー" || d.text == "回復")) {
                words.push_back({{d.x, d.y}, d.text});
                EXPECT_EQ(d.colour, d.text == "ドロー" ? drawColour : kit::colour(0, 255, 50));
            }
        }
        EXPECT_EQ(words, c.words);
        // The player's tags stay above the player's line (its box starts at y 267)
        // and clear of each other.
        int right = 0;
        // y below 200 skips the computer's tag, so only the player's tags are checked; each must
        // end by y 268 and start right of the previous tag's end, which assumes they are drawn
        // left to right.
        for (const Draw& d : draws) {
            if (d.kind != Kind::Text || d.y < 200 || (d.text != "ドロー" && d.text != "回復"))
                continue;
            EXPECT_LE(d.y + d.fontSize, 268) << d.text;
            EXPECT_GT(d.x, right) << d.text;
            right = d.x + textWidth(d.text, d.fontSize);
        }
    }
}

}  // namespace
