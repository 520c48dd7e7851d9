// The turn machine of a battle against the computer, frame by frame: the
// announcements, the hit-point change, the turn ends, the computer's side,
// the draws, the refill, the trace and the end of the battle.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <random>

#include "battle/com_opponent.h"
#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

// "bv4..8" matches bv4 to bv8; anything else must be equal.
bool tokenMatches(const std::string& token, const std::string& pattern) {
    const std::size_t dots = pattern.find("..");
    if (dots == std::string::npos) return token == pattern;
    std::size_t digits = 0;
    while (digits < dots && !std::isdigit(static_cast<unsigned char>(pattern[digits]))) ++digits;
    const std::string prefix = pattern.substr(0, digits);
    if (token.compare(0, prefix.size(), prefix) != 0 || token.size() == prefix.size()) return false;
    if (!std::isdigit(static_cast<unsigned char>(token[prefix.size()]))) return false;
    const int value = std::stoi(token.substr(prefix.size()));
    return value >= std::stoi(pattern.substr(digits, dots - digits)) &&
           value <= std::stoi(pattern.substr(dots + 2));
}

std::string joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

void expectSounds(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i) same = tokenMatches(got[i], want[i]);
    EXPECT_TRUE(same) << "sounds: " << joined(got) << "\nwanted: " << joined(want);
}

class TurnMachine : public TurnMachineTest {
  protected:
    void TearDown() override {
        comDefenseTwoSteps = 0;
        TurnMachineTest::TearDown();
    }
    // Frames while the battle stays in this phase and undecided.
    int runWhileIn(int phase, int limit = 2000) {
        int n = 0;
        while (b.battlePhase == phase && b.battleResult == 0 && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

// ---- the hit-point change ---------------------------------------------------------

struct HpCase {
    const char* name;
    int phase;  // 6: the player's attack (or healing), 12: the computer's
    bool heal;
    int playerHp, comHp, value;
    int frames;
    int endPlayerHp, endComHp;
    int playerBarMove, comBarMove;
    int result;
    std::vector<std::string> sounds;
};

const HpCase kHpCases[] = {
    {"computer attacks 3", 12, false, 25, 25, 3, 21, 22, 25, -42, 0, 0,
     {"e2", "bv4..8", "bv32", "bv31"}},
    {"player attacks 3", 6, false, 25, 25, 3, 21, 25, 22, 0, 42, 0, {"e2", "bv32", "bv35"}},
    {"player attacks 0", 6, false, 25, 25, 0, 1, 25, 25, 0, 0, 0, {"v38", "bv32", "bv35"}},
    {"a negative attack lands the computer on 50", 6, false, 25, 45, -5, 35, 25, 50, 0, -70, 2,
     {"v37", "e4", "v19"}},
    {"an attack of -10 or less has no voice", 6, false, 25, 20, -10, 70, 25, 30, 0, -140, 0,
     {"bv32", "bv35"}},
    {"the computer can end at -1", 6, false, 25, 1, 5, 14, 25, -1, 0, 28, 2, {"e4", "v19"}},
    {"an attack ending on 0 finishes", 6, false, 25, 2, 2, 14, 25, 0, 0, 28, 2,
     {"e2", "e4", "v19"}},
    {"healing from 45 by 9 stops at 50", 6, true, 45, 25, 9, 35, 50, 25, 70, 0, 1, {"e4", "v23"}},
    {"healing a negative amount", 6, true, 25, 25, -2, 14, 23, 25, -28, 0, 0,
     {"e3", "v36", "bv32", "bv35"}},
    {"the computer heals 7", 12, true, 25, 10, 7, 49, 25, 17, 0, -98, 0,
     {"e3", "v39..40", "bv32", "bv31"}},
    {"a negative attack pushes the player to 50", 12, false, 48, 25, -3, 14, 50, 25, 28, 0, 1,
     {"e4", "v23"}},
    {"the player drops below 10", 12, false, 12, 25, 4, 28, 8, 25, -56, 0, 0,
     {"e2", "bv4..8", "v33", "bv32", "bv31"}},
    {"the player stops at 0", 12, false, 3, 25, 5, 21, 0, 25, -42, 0, 1, {"v33", "e4", "v23"}},
    {"the player's points are judged first", 12, false, 1, 50, 1, 7, 0, 50, -14, 0, 1,
     {"e2", "bv4..8", "v33", "e4", "v23"}},
};

TEST_F(TurnMachine, HitPointChangeTable) {
    for (const HpCase& c : kHpCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(31u);
        begin(3);
        b.playerHp = c.playerHp;
        b.comHp = c.comHp;
        b.hpBar.playerBarEnd = 100 + 14 * c.playerHp;
        b.hpBar.comBarEnd = 700 - 14 * c.comHp;
        const int playerBar = b.hpBar.playerBarEnd, comBar = b.hpBar.comBarEnd;
        const int comCards = b.comHandCount;
        b.battlePhase = c.phase;
        if (c.phase == 6) {
            b.recoverMode = c.heal ? 1 : 0;
            b.damageToCom = c.value;
        } else {
            b.playerTurn = 0;
            b.comRecovering = c.heal ? 1 : 0;
            b.damageToPlayer = c.value;
        }
        const std::size_t mark = trace.size();
        EXPECT_EQ(runWhileIn(c.phase), c.frames);
        EXPECT_EQ(b.playerHp, c.endPlayerHp);
        EXPECT_EQ(b.comHp, c.endComHp);
        EXPECT_EQ(b.hpBar.playerBarEnd, playerBar + c.playerBarMove);
        EXPECT_EQ(b.hpBar.comBarEnd, comBar + c.comBarMove);
        EXPECT_EQ(b.battleResult, c.result);
        expectSounds(soundsSince(mark), c.sounds);
        // One trace line per point, carrying both sides' points.
        const auto hp = events("hp", mark);
        EXPECT_EQ(static_cast<int>(hp.size()),
                  std::abs(c.endPlayerHp - c.playerHp) + std::abs(c.endComHp - c.comHp));
        if (!hp.empty()) {
            EXPECT_EQ(jsonInt(hp.back(), "player"), c.endPlayerHp);
            EXPECT_EQ(jsonInt(hp.back(), "opponent"), c.endComHp);
        }
        if (!c.heal) {
            EXPECT_EQ(c.phase == 6 ? b.comHitFlag : b.playerHitFlag, 1) << "the side hit shakes";
        }
        if (c.heal && c.result == 0) {
            EXPECT_EQ(c.phase == 6 ? b.playerRecoverUses : b.comRecoverUses, 1);
            if (c.phase == 6) {
                EXPECT_EQ(b.comHandCount, comCards + 2);
            } else {
                EXPECT_EQ(b.pendingDraw, 2);
            }
        }
        if (c.result == 0) {
            EXPECT_EQ(b.battlePhase, c.phase == 6 ? 7 : 13);
        }
    }
}

TEST_F(TurnMachine, TwentyFiveToTwentyTwoMovesTheBarTwoPixelsAFrame) {
    NUMCARD_SEED(32u);
    begin(3);
    b.battlePhase = 12;
    b.playerTurn = 0;
    b.damageToPlayer = 3;
    std::vector<int> bar{b.hpBar.playerBarEnd}, hp{b.playerHp};
    while (b.battlePhase == 12) {
        frame();
        bar.push_back(b.hpBar.playerBarEnd);
        hp.push_back(b.playerHp);
    }
    ASSERT_EQ(bar.size(), 22u) << "21 frames";
    for (std::size_t f = 0; f < bar.size(); ++f) {
        EXPECT_EQ(bar[f], 450 - 2 * static_cast<int>(f)) << "frame " << f;
        EXPECT_EQ(hp[f], 25 - static_cast<int>(f) / 7) << "frame " << f;
    }
    EXPECT_EQ(b.hpAnimApplied, 0);
    EXPECT_EQ(b.hpAnimDone, 0);
    EXPECT_EQ(b.hpAnimFrame, 0);
}

// ---- whole turns through the player's input ----------------------------------------

TEST_F(TurnMachine, AnAttackWithoutACardIsZeroAndKeepsEveryCard) {
    NUMCARD_SEED(33u);
    begin(3);
    const std::vector<int> handBefore = hand(), pileBefore = pile();
    wake();
    const std::size_t mark = trace.size();
    click(kDecide);
    EXPECT_EQ(b.exprNumberCount, 0);
    EXPECT_EQ(b.exprNumbers[0], 0);
    EXPECT_EQ(b.playerResult, 0);
    runUntil(4);
    const auto sounds = soundsSince(mark);
    ASSERT_GE(sounds.size(), 3u);
    expectSounds({sounds.begin(), sounds.begin() + 3}, {"v9", "n0", "v10..12"});
    frame();  // the computer defends against 0 like against any value
    EXPECT_EQ(b.attackValue, 0);
    runUntil(7);
    EXPECT_EQ(hand(), handBefore);
    EXPECT_EQ(pile(), pileBefore);
    EXPECT_EQ(b.handCount, 5);
}

TEST_F(TurnMachine, HealingFrom45By9LosesTheBattle) {
    NUMCARD_SEED(34u);
    begin(2);
    arrangeHand({9, 1, 2, 3, 4});
    b.playerHp = 45;
    b.hpBar.playerBarEnd = 100 + 14 * 45;
    const int comCards = b.comHandCount;
    wake();
    click(kRecover);
    click(handCard(0));
    const std::size_t mark = trace.size();
    click(kDecide);
    runUntil(6);
    expectSounds(soundsSince(mark), {"v9", "n9", "v10..12"});
    EXPECT_EQ(b.damageToCom, 9);
    EXPECT_EQ(b.comHandCount, comCards) << "healing is not defended";
    runWhileIn(6);
    EXPECT_EQ(b.playerHp, 50);
    EXPECT_EQ(b.battleResult, 1);

    // Decided: nothing moves any more, whatever is clicked.
    const std::size_t traced = trace.size();
    const std::vector<int> handAfter = hand();
    for (ScreenPoint p : {kDecide, kRecover, kDraw, handCard(0), operatorButton(0)}) {
        click(p);
        rightClick();
    }
    EXPECT_EQ(trace.size(), traced);
    EXPECT_EQ(b.battlePhase, 6);
    EXPECT_EQ(b.playerHp, 50);
    EXPECT_EQ(b.battleResult, 1);
    EXPECT_EQ(hand(), handAfter);
}

TEST_F(TurnMachine, ANegativeAttackRaisesTheComputerTo50AndWins) {
    NUMCARD_SEED(35u);
    begin(2);  // defends with 0..4: -71 stays at -17 or below whatever it picks
    arrangeHand({1, 9, 8, 2, 3});
    b.comHp = 45;
    b.hpBar.comBarEnd = 700 - 14 * 45;
    wake();
    click(handCard(0));
    click(operatorButton(kMinusButton));
    click(handCard(1));
    click(operatorButton(kTimesButton));
    click(handCard(2));
    const std::size_t mark = trace.size();
    click(kDecide);
    runUntil(4);
    EXPECT_EQ(b.playerResult, -71);
    expectSounds(soundsSince(mark), {"v9", "v34", "n71", "v10..12"});
    runUntil(6);
    EXPECT_LE(b.damageToCom, -5);
    runWhileIn(6);
    EXPECT_EQ(b.comHp, 50);
    EXPECT_EQ(b.battleResult, 2);
}

TEST_F(TurnMachine, TheFirstCardOfEachValueLeavesAndGoesToTheBackOfThePile) {
    NUMCARD_SEED(36u);
    begin(3);
    arrangeHand({3, 5, 3, 7, 1});
    const std::vector<int> pileBefore = pile();
    wake();
    click(handCard(2));
    click(operatorButton(kPlusButton));
    click(handCard(4));
    click(kDecide);
    runUntil(7);
    EXPECT_EQ(hand(), (std::vector<int>{5, 3, 7}));
    EXPECT_EQ(b.handCount, 3);
    std::vector<int> pileAfter = pileBefore;
    pileAfter.push_back(3);
    pileAfter.push_back(1);
    EXPECT_EQ(pile(), pileAfter);
    // The expression is cleared for the computer's turn.
    for (int s = 0; s < kExprSlotCount; ++s) {
        EXPECT_EQ(b.exprNumbers[s], -1);
        EXPECT_EQ(b.exprSlotCards[s].filled, 0);
    }
    EXPECT_EQ(b.exprOperators[0], -1);
    EXPECT_EQ(b.operators[0].available, 1);
    EXPECT_EQ(b.playerTurn, 0);
    EXPECT_EQ(b.bannerAnim.comBannerActive, 1);
}

TEST_F(TurnMachine, AnEmptyDefenseDrawsTwoCardsAtTheEndOfTheTurn) {
    NUMCARD_SEED(37u);
    begin(3);
    wake();
    click(kDecide);
    runUntil(9);
    ASSERT_EQ(b.handCount, 5);
    const int first = drawPile[0], second = drawPile[1];
    click(kDecide);
    EXPECT_EQ(b.playerDefendedEmpty, 1);
    runUntil(1);
    EXPECT_EQ(b.handCount, 7);
    EXPECT_EQ(b.lastDrawCount, 2);
    EXPECT_EQ(b.drawAnim.drawnValues[0], first);
    EXPECT_EQ(b.drawAnim.drawnValues[1], second);
    EXPECT_EQ(b.pendingDraw, 0);
    EXPECT_EQ(b.playerDefendedEmpty, 0);
    EXPECT_EQ(b.turnNumber, 2);
}

TEST_F(TurnMachine, AnOperatorUsedUpIsRefilledAtTheEndOfTheNextComputerTurn) {
    NUMCARD_SEED(38u);
    begin(3);  // small attacks: the player survives two turns undefended
    b.operators[0].stock = 1;
    b.operatorStockDraft[0] = 1;
    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    click(handCard(1));
    click(kDecide);
    EXPECT_EQ(b.operators[0].stock, 0);
    runUntil(9);
    click(kDecide);
    runUntil(1);
    ASSERT_EQ(b.battleResult, 0);
    EXPECT_EQ(b.operators[0].stock, 0) << "not at the end of this computer turn";
    EXPECT_EQ(b.operators[0].refillPending, 1);

    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    EXPECT_EQ(b.inputStep, 1) << "plus has no use during the next turn";
    click(kDecide);
    runUntil(9);
    EXPECT_EQ(b.operators[0].stock, 0);
    click(kDecide);
    runUntil(1);
    ASSERT_EQ(b.battleResult, 0);
    EXPECT_EQ(b.operators[0].stock, 3);
    EXPECT_EQ(b.operatorStockDraft[0], 3);
    EXPECT_EQ(b.operators[0].refillPending, 0);
}

TEST_F(TurnMachine, RefillFlagsAtOneTurnEndAndFillsAtTheNextForBothSides) {
    NUMCARD_SEED(39u);
    begin(3);
    b.operators[1].stock = 0;
    b.operatorStockDraft[1] = 0;
    b.operators[2].stock = 0;
    b.operatorStockDraft[2] = 0;
    b.operators[2].refillPending = 1;
    const int comStock[4] = {0, 1, 0, -1};
    const int comFlag[4] = {1, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        b.comOperatorStock[j] = comStock[j];
        b.comRefillPending[j] = comFlag[j];
    }
    refillOperators(b);
    EXPECT_EQ(b.operators[1].stock, 0);
    EXPECT_EQ(b.operators[1].refillPending, 1);
    EXPECT_EQ(b.operators[2].stock, 3);
    EXPECT_EQ(b.operatorStockDraft[2], 3);
    EXPECT_EQ(b.operators[2].refillPending, 0);
    EXPECT_EQ(std::vector<int>(b.comOperatorStock, b.comOperatorStock + 4),
              (std::vector<int>{3, 1, 0, -1}));
    EXPECT_EQ(std::vector<int>(b.comRefillPending, b.comRefillPending + 4),
              (std::vector<int>{0, 0, 1, 0}));
    refillOperators(b);
    EXPECT_EQ(b.operators[1].stock, 3);
    EXPECT_EQ(b.operatorStockDraft[1], 3);
    EXPECT_EQ(b.comOperatorStock[2], 3);
}

// ---- draws -----------------------------------------------------------------------------

TEST_F(TurnMachine, DrawStepTable) {
    const struct {
        int handSize, pending, drawn, lastDrawCount;
    } kCases[] = {{5, 2, 2, 2}, {6, 2, 1, 1}, {7, 2, 0, 0}, {6, 1, 1, 1}, {7, 1, 0, 0}, {4, 0, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("hand " + std::to_string(c.handSize) + ", pending " +
                     std::to_string(c.pending));
        NUMCARD_SEED(40u);
        begin(3);
        arrangeHand(std::vector<int>(std::begin(kDefaultDeck), std::begin(kDefaultDeck) + c.handSize));
        const std::vector<int> handBefore = hand(), pileBefore = pile();
        b.pendingDraw = c.pending;
        b.lastDrawCount = 0;
        drawStep(b);
        EXPECT_EQ(b.handCount, c.handSize + c.drawn);
        EXPECT_EQ(static_cast<int>(playerHand.size()), b.handCount);
        EXPECT_EQ(b.lastDrawCount, c.lastDrawCount);
        EXPECT_EQ(b.pendingDraw, 0);
        std::vector<int> expected = handBefore;
        expected.insert(expected.end(), pileBefore.begin(), pileBefore.begin() + c.drawn);
        EXPECT_EQ(hand(), expected) << "cards come from the front of the pile";
        if (c.drawn == 2) {
            EXPECT_EQ(b.drawAnim.drawnValues[0], pileBefore[0]);
            EXPECT_EQ(b.drawAnim.drawnValues[1], pileBefore[1]);
        }
        EXPECT_EQ(cardsInPlay(), defaultDeck());
    }
}

// ---- the computer's side ------------------------------------------------------------------

TEST_F(TurnMachine, TheComputerPaysForADefenceAndGainsTwoCardsWhenItSkips) {
    const struct {
        const char* name;
        int comHp;
        bool skips;
    } kCases[] = {{"defends at 45", 45, false}, {"skips at 30", 30, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(41u);
        begin(2);
        b.comHp = c.comHp;
        b.comHandCount = 5;  // no card to gain
        b.playerResult = 10;
        b.battlePhase = 4;
        frame();
        ASSERT_EQ(b.battlePhase, 5);
        EXPECT_EQ(b.attackValue, 10);
        EXPECT_EQ(b.comDefendedEmpty, c.skips ? 1 : 0);
        const int op = b.comDefenseOperators[0];
        ASSERT_TRUE(isOperatorIndex(op));
        const std::size_t mark = trace.size();
        frame();
        if (c.skips) {
            EXPECT_EQ(b.comHandCount, 7);
            EXPECT_EQ(b.comExprNumberCount, 0);
            EXPECT_EQ(b.damageToCom, 10);
            EXPECT_EQ(b.comOperatorStock[op], 3);
            // A defence that was not played is neither shown nor read out.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(b.comDefenseShown[k], 0);
            expectSounds(soundsSince(mark), {"v9", "n10"});
        } else {
            EXPECT_EQ(b.comHandCount, 4);
            EXPECT_EQ(b.comExprNumberCount, 1);
            EXPECT_EQ(b.comOperatorStock[op], 2);
            EXPECT_EQ(b.comDefenseShown[0], 1);
            expectSounds(soundsSince(mark), {"v" + std::to_string(op),
                                             "n" + std::to_string(b.comDefenseNumbers[0]), "v9",
                                             "n" + std::to_string(b.damageToCom)});
        }
        EXPECT_EQ(b.battlePhase, 6);
    }
}

TEST_F(TurnMachine, AnnouncementsReadEveryTermThenTheValue) {
    struct Case {
        const char* name;
        int phase;
        std::function<void(ComBattle&)> set;
        std::vector<std::string> sounds;
        int nextPhase;
    };
    const Case kCases[] = {
        {"player's negative value", 3, [](ComBattle& r) { r.playerResult = -12; },
         {"v9", "v34", "n12", "v10..12"}, 4},
        {"player's value of 100 and more", 3, [](ComBattle& r) { r.playerResult = 729; },
         {"v9", "n729", "v10..12"}, 4},
        {"computer, three numbers", 8,
         [](ComBattle& r) {
             r.comExprNumberCount = 3;
             r.comNumbers[0] = 4;
             r.comNumbers[1] = 0;
             r.comNumbers[2] = 2;
             r.comOperators[0] = kOpPlus;
             r.comOperators[1] = kOpTimes;
             r.comResult = 4;
         },
         {"n4", "v0", "n0", "v1", "n2", "v9", "n4", "v10..12"}, 9},
        {"computer, negative tactic", 8,
         [](ComBattle& r) {
             r.comExprNumberCount = 2;
             r.comNumbers[0] = 1;
             r.comNumbers[1] = 5;
             r.comOperators[0] = kOpMinus;
             r.comResult = -4;
         },
         {"n1", "v2", "n5", "v9", "v34", "n4", "v10..12"}, 9},
        {"computer, no expression", 8,
         [](ComBattle& r) {
             r.comExprNumberCount = 0;
             r.comResult = 0;
         },
         {"n0", "v10..12"}, 9},
        {"computer heals", 8,
         [](ComBattle& r) {
             r.comRecovering = 1;
             r.comExprNumberCount = 2;
             r.comNumbers[0] = 3;
             r.comNumbers[1] = 8;
             r.comOperators[0] = kOpPlus;
             r.comResult = 11;
         },
         {"n3", "v0", "n8", "v9", "n11", "v10..12"}, 12},
        {"computer's two-step defence", 5,
         [](ComBattle& r) {
             comDefenseTwoSteps = 1;
             r.comDefenseOperators[0] = kOpMinus;
             r.comDefenseOperators[1] = kOpTimes;
             r.comDefenseNumbers[0] = 3;
             r.comDefenseNumbers[1] = 4;
             r.damageToCom = 8;
         },
         {"v2", "n3", "v1", "n4", "v9", "n8"}, 6},
        {"player's defence value", 11, [](ComBattle& r) { r.damageToPlayer = -6; },
         {"v9", "v34", "n6"}, 12},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(42u);
        begin(3);
        comDefenseTwoSteps = 0;
        b.battlePhase = c.phase;
        if (c.phase >= 7 && c.phase <= 13) b.playerTurn = 0;
        c.set(b);
        const std::size_t mark = trace.size();
        frame();
        expectSounds(soundsSince(mark), c.sounds);
        EXPECT_EQ(b.battlePhase, c.nextPhase);
        if (c.nextPhase == 12 && c.phase == 8) {
            EXPECT_EQ(b.damageToPlayer, 11);
        }
    }
}

TEST_F(TurnMachine, TheComputerHealsOnlyWhenLowWithUsesAndCards) {
    const struct {
        int comHp, uses, cards;
        bool heals;
    } kCases[] = {{16, 2, 5, true}, {17, 2, 5, false}, {16, 0, 5, false}, {16, 2, 0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("points " + std::to_string(c.comHp) + ", uses " + std::to_string(c.uses) +
                     ", cards " + std::to_string(c.cards));
        NUMCARD_SEED(43u);
        begin(3);
        b.battlePhase = 7;
        b.playerTurn = 0;
        b.comHp = c.comHp;
        b.comRecoverUses = c.uses;
        b.comHandCount = c.cards;
        b.comHitFlag = 1;
        b.bannerAnim.comBannerActive = 1;
        bannerLength = 5;
        EXPECT_EQ(runWhileIn(7), 5) << "the computer waits for its banner";
        EXPECT_EQ(b.comHitFlag, 0);
        EXPECT_EQ(b.comRecovering, c.heals ? 1 : 0);
        EXPECT_EQ(b.comShownResult, b.comResult);
        if (c.heals) {
            EXPECT_EQ(b.comExprNumberCount, 2);
            EXPECT_EQ(b.comOperators[0], kOpPlus);
            EXPECT_GE(b.comNumbers[0], 1);
            EXPECT_LE(b.comNumbers[0], 9);
            EXPECT_EQ(b.comResult, b.comNumbers[0] + b.comNumbers[1]);
            EXPECT_EQ(b.comHandCount, 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(b.comAttackShown[k], 1);
            frame();
            EXPECT_EQ(b.battlePhase, 12) << "a healing is not defended";
            EXPECT_EQ(b.damageToPlayer, b.comResult);
        } else {
            EXPECT_EQ(b.comRecoverUses, c.uses);
        }
    }
}

// ---- the trace ----------------------------------------------------------------------------

TEST_F(TurnMachine, EveryTurnStartIsTraced) {
    NUMCARD_SEED(44u);
    begin(3);
    auto turns = events("turn");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(jsonInt(turns[0], "n"), 1);
    EXPECT_EQ(jsonText(turns[0], "attacker"), "player");
    EXPECT_EQ(jsonInt(turns[0], "player"), 25);
    EXPECT_EQ(jsonInt(turns[0], "opponent"), 25);
    EXPECT_EQ(jsonInt(turns[0], "hand"), 5);
    EXPECT_EQ(jsonInt(turns[0], "pile"), 20);
    EXPECT_EQ(jsonInts(turns[0], "cards"), hand());

    wake();
    click(handCard(0));
    click(kDecide);
    runUntil(7);
    turns = events("turn");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(jsonInt(turns[1], "n"), 1);
    EXPECT_EQ(jsonText(turns[1], "attacker"), "opponent");
    EXPECT_EQ(jsonInt(turns[1], "hand"), 4);
    EXPECT_EQ(jsonInt(turns[1], "pile"), 21);
    EXPECT_EQ(jsonInt(turns[1], "opponent"), b.comHp);
    EXPECT_EQ(jsonInts(turns[1], "cards"), hand());

    runUntil(9);
    click(kDecide);
    runUntil(1);
    turns = events("turn");
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(jsonInt(turns[2], "n"), 2);
    EXPECT_EQ(jsonText(turns[2], "attacker"), "player");
    EXPECT_EQ(jsonInt(turns[2], "player"), b.playerHp);
    EXPECT_EQ(jsonInt(turns[2], "hand"), b.handCount);
    EXPECT_EQ(jsonInt(turns[2], "pile"), static_cast<int>(drawPile.size()));
    EXPECT_EQ(jsonInts(turns[2], "cards"), hand());
}

// ---- whole battles of random clicks ------------------------------------------------------

class RandomClicks : public TurnMachine {
  protected:
    // The first broken rule of the record, or "" when all hold.
    std::string breach() const {
        if (cardsInPlay() != defaultDeck()) return "cards not conserved";
        if (static_cast<int>(playerHand.size()) != b.handCount) return "handCount differs from hand";
        if (b.handCount < 0 || b.handCount > kHandLimit) return "hand outside 0..7";
        for (int j = 0; j < kOperatorCount; ++j) {
            if (b.operators[j].stock < 0 || b.operators[j].stock > 3) return "stock outside 0..3";
            if (b.operatorStockDraft[j] < 0 || b.operatorStockDraft[j] > 3) return "draft outside 0..3";
        }
        if (b.playerHp < 0 || b.playerHp > 50 || b.comHp < -1 || b.comHp > 50) return "points";
        if (b.battlePhase < 0 || b.battlePhase > 14) return "phase";
        if (b.battleResult != 0 && b.playerHp >= 1 && b.playerHp <= 49 && b.comHp >= 1 &&
            b.comHp <= 49) {
            return "decided with both sides alive";
        }
        const bool building = b.battlePhase == 1 || b.battlePhase == 9 || b.battlePhase == 14;
        if (!building) return "";
        int placed = 0;
        for (const OperatorSlot& op : b.operators) {
            if (op.order == 0) continue;
            ++placed;
            if (op.order > 4 || b.exprOperators[op.order - 1] != op.code) return "operator slot";
        }
        if (placed != b.inputStep - 1) return "operators placed differ from inputStep";
        for (int s = 0; s < kExprSlotCount; ++s) {
            const ExprSlotCard& card = b.exprSlotCards[s];
            if (card.filled != 1) continue;
            if (card.handIndex < 0 || card.handIndex >= b.handCount) return "slot card outside hand";
            if (playerHand[static_cast<std::size_t>(card.handIndex)] != b.exprNumbers[s]) {
                return "slot value differs from its card";
            }
        }
        return "";
    }
};

TEST_F(RandomClicks, CardsAndExpressionStaySoundThroughWholeBattles) {
    const std::vector<ScreenPoint> targets = {
        handCard(0),       handCard(1),       handCard(2),       handCard(3),
        handCard(4),       handCard(5),       handCard(6),       operatorButton(0),
        operatorButton(1), operatorButton(2), operatorButton(3), kDecide,
        kDecide,           kDecide,           kRecover,          kDraw};
    int decided = 0, turns = 0;
    for (int type = 1; type <= 6; ++type) {
        for (std::uint32_t seed : {51u, 52u}) {
            SCOPED_TRACE("opponent " + std::to_string(type));
            NUMCARD_SEED(seed * 10 + static_cast<std::uint32_t>(type));
            begin(type);
            bannerLength = 30;
            std::string first;
            afterFrame = [&] {
                if (first.empty()) first = breach();
            };
            std::mt19937 bot(seed + static_cast<std::uint32_t>(type));
            for (int f = 0; f < 30000 && b.battleResult == 0 && first.empty(); ++f) {
                const bool building = b.battlePhase == 1 || b.battlePhase == 9 || b.battlePhase == 14;
                const int roll = static_cast<int>(bot() % 100);
                if (!building || roll >= 40) {
                    frame();
                } else if (roll < 8) {
                    rightClick();
                } else {
                    click(targets[bot() % targets.size()]);
                }
            }
            afterFrame = nullptr;
            EXPECT_EQ(first, "") << "turn " << b.turnNumber << ", phase " << b.battlePhase;
            decided += b.battleResult != 0 ? 1 : 0;
            turns += b.turnNumber;
        }
    }
    EXPECT_GT(decided, 0) << "some battles are played to the end";
    EXPECT_GT(turns, 30) << "the clicks drive whole turns";
}

}  // namespace
