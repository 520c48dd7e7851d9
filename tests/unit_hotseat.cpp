// Two players at one screen: the in-process connection pair both records
// talk through, the outcome and mirror checks, and the hand-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_view/battle_input.h"
#include "battle_view/battle_screen.h"
#include "battle_view/hotseat_view.h"
#include "core/input.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "net/hotseat.h"
#include "net/net_session.h"
#include "tests/test_support.h"

namespace {

struct LocalPairTest : ::testing::Test {
    void SetUp() override {
        kit::headless::resetAll();
        kit::netLocalPair(first, second);
        a.netConnection = first;
        b.netConnection = second;
    }
    void TearDown() override { kit::netCloseAll(); }
    int first = -1, second = -1;
    NetSession a, b;
};

TEST_F(LocalPairTest, MessagesArriveWholeAndInOrderBothWays) {
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_NE(first, second);
    struct Sent {
        NetSession* from;
        NetSession* to;
        NetKind kind;
        int value;
    };
    const std::vector<Sent> sent = {
        {&a, &b, NetKind::AttackNumber1, 7},  {&a, &b, NetKind::AttackOperator1, 2},
        {&b, &a, NetKind::DefensePass, 1},    {&a, &b, NetKind::AttackResult, -40},
        {&b, &a, NetKind::DefenseResult, 12}, {&b, &a, NetKind::PickUndone, 13},
    };
    for (const Sent& s : sent) sendNetMessage(*s.from, s.kind, s.value);
    for (NetSession* to : {&a, &b}) {
        for (const Sent& s : sent) {
            if (s.to != to) continue;
            ASSERT_EQ(pollNetMessage(*to), NetPollResult::Message);
            EXPECT_EQ(to->lastNetMessage.kind, s.kind);
            EXPECT_EQ(to->lastNetMessage.value, s.value);
        }
        EXPECT_EQ(pollNetMessage(*to), NetPollResult::Nothing);
        EXPECT_FALSE(netSessionLost(*to));
    }
}

TEST_F(LocalPairTest, ClosingOneEndLeavesTheOtherItsMessagesThenLost) {
    sendNetMessage(a, NetKind::RecoverMode, 1);
    netSessionClose(a);
    ASSERT_EQ(pollNetMessage(b), NetPollResult::Message);
    EXPECT_EQ(b.lastNetMessage.kind, NetKind::RecoverMode);
    EXPECT_EQ(pollNetMessage(b), NetPollResult::Lost);
    EXPECT_TRUE(netSessionLost(b));
    const std::uint8_t byte = 0;
    EXPECT_EQ(kit::netSend(second, &byte, 1), -1);  // nobody to send to
}

TEST_F(LocalPairTest, APollOfTheNetworkLeavesThePairAlone) {
    sendNetMessage(a, NetKind::CardDrawn, 3);
    kit::netPoll();
    EXPECT_EQ(kit::netBytesWaiting(second), kNetMessageBytes);
    EXPECT_EQ(kit::netBytesWaiting(first), 0);
}

NetBattle withResult(std::int32_t result) {
    NetBattle b;
    b.rules.battleResult = result;
    return b;
}

TEST(HotseatOutcome, IsToldFromASide) {
    struct Case {
        std::int32_t a, b, expected;
    };
    const Case cases[] = {
        {OutcomeRunning, OutcomeRunning, OutcomeRunning},
        {OutcomePlayerWon, OutcomeRunning, OutcomePlayerWon},
        {OutcomePlayerLost, OutcomeRunning, OutcomePlayerLost},
        {OutcomeRunning, OutcomePlayerWon, OutcomePlayerLost},  // B won in its own view
        {OutcomeRunning, OutcomePlayerLost, OutcomePlayerWon},
    };
    for (const Case& c : cases) {
        HotseatRecord r;
        r.sides[HotseatA] = withResult(c.a);
        r.sides[HotseatB] = withResult(c.b);
        EXPECT_EQ(hotseatOutcome(r), c.expected) << c.a << " " << c.b;
    }
}

TEST(HotseatMirror, TurnStartsMustMirrorWhereBothHavePassedThem) {
    struct Case {
        std::vector<TurnStartHp> a, b;
        bool breach;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{{25, 25}, {25, 13}}, {{25, 25}}, false},  // B has not reached the second yet
        {{{25, 25}, {25, 13}}, {{25, 25}, {13, 25}}, false},
        {{{25, 25}, {25, 13}}, {{25, 25}, {14, 25}}, true},
        {{{25, 25}, {25, 13}}, {{25, 25}, {25, 13}}, true},  // not swapped
    };
    for (const Case& c : cases) {
        HotseatRecord r;
        r.turnStarts[HotseatA] = c.a;
        r.turnStarts[HotseatB] = c.b;
        EXPECT_EQ(!hotseatMirrorBreach(r).empty(), c.breach);
    }
}

std::vector<std::string> textsDrawn() {
    std::vector<std::string> texts;
    for (const auto& d : kit::headless::frameDraws()) {
        if (d.kind == kit::headless::DrawCall::Kind::Text) texts.push_back(d.text);
    }
    return texts;
}

TEST(HotseatScreen, TheHandoverCoversTheBoardAndNamesTheNextPlayer) {
    struct Case {
        std::int32_t acting;
        const char* line;
    };
    const Case cases[] = {{HotseatA, "つぎは Aさん（せんこう）の ばん"},
                          {HotseatB, "つぎは Bさん（こうこう）の ばん"}};
    for (const Case& c : cases) {
        kit::headless::resetAll();
        HotseatRecord r;
        r.acting = c.acting;
        r.handoverShown = true;
        for (NetBattle& b : r.sides) {
            b.rules.battlePhase = PhaseAttackInput;
            b.rules.handCount = 3;
            b.rules.playerHand = {4, 5, 6};
        }
        kit::clearScreen();
        drawHotseat(r);
        const auto& draws = kit::headless::frameDraws();
        ASSERT_FALSE(draws.empty());
        // The first draw covers the whole window, opaque; nothing of a battle follows.
        EXPECT_EQ(draws[0].kind, kit::headless::DrawCall::Kind::Fill);
        EXPECT_EQ(draws[0].x2 - draws[0].x, kit::kScreenWidth);
        EXPECT_EQ(draws[0].y2 - draws[0].y, kit::kScreenHeight);
        EXPECT_EQ(textsDrawn(),
                  (std::vector<std::string>{c.line, "クリックしてね", "右クリックで タイトルへ"}));
        // Every line inside the window with a margin and out of the badge's
        // corner (x 680..796, y 545..596), where M or C would cover it.
        for (const auto& d : draws) {
            if (d.kind != kit::headless::DrawCall::Kind::Text) continue;
            SCOPED_TRACE(d.text);
            const int right = d.x + textWidth(d.text, d.fontSize);
            EXPECT_GE(d.x, 8);
            EXPECT_LE(right, kit::kScreenWidth - 8);
            EXPECT_LE(d.y + d.fontSize, kit::kScreenHeight - 8);
            EXPECT_FALSE(right > 680 && d.y + d.fontSize > 545) << "under the badge";
        }

        // A click later the acting player's own battle is drawn instead, at
        // the board's own text size, not the one the hand-over ended with.
        r.handoverShown = false;
        kit::clearScreen();
        drawHotseat(r);
        const std::vector<std::string> texts = textsDrawn();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("クリックしてね")), 0);
        EXPECT_NE(kit::headless::frameDraws()[0].kind, kit::headless::DrawCall::Kind::Fill);
        int equals = 0;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind != kit::headless::DrawCall::Kind::Text || d.text != "＝") continue;
            EXPECT_EQ(d.fontSize, kBattleTextSize);
            ++equals;
        }
        EXPECT_EQ(equals, 2);
    }
}

// At the hand-over a left click shows the next player's board and a right
// click leaves the battle; neither reaches the record underneath.
TEST(HotseatScreen, HandoverClicksShowTheBoardOrLeave) {
    struct Case {
        int buttons;
        bool shownAfter;
        bool leaving;
    };
    const Case cases[] = {
        {kit::kMouseLeft, false, false}, {kit::kMouseRight, true, true}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        kit::headless::resetAll();
        input = InputSnapshot{};
        HotseatBattle h;
        hotseatConstruct(h);
        hotseatReset(h);
        h.rec.acting = HotseatB;
        h.rec.handoverShown = true;
        const std::int32_t phase = h.rec.sides[HotseatB].rules.battlePhase;
        kit::headless::setButtons(c.buttons);
        refreshInput();
        hotseatUpdate(h, frameCommand(h.rec.sides[HotseatB]));
        EXPECT_EQ(h.rec.handoverShown, c.shownAfter);
        EXPECT_EQ(h.rec.leaveRequested, c.leaving);
        EXPECT_EQ(h.rec.sides[HotseatB].rules.battlePhase, phase);
        // The next battle starts with nobody leaving.
        hotseatReset(h);
        EXPECT_FALSE(h.rec.leaveRequested);
        kit::netCloseAll();
    }
}

}  // namespace
