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

// What the next player's record replays of the other's turn: each pick that
// stood, once. A pick taken back (PickUndone names the earliest one an undo
// took) leaves with every later pick of its row and the undo itself; a pick
// replaced by another of its place leaves too. Everything else keeps its order.
TEST(HotseatReplay, EachPickThatStoodIsReplayedOnce) {
    using K = NetKind;
    using Msgs = std::vector<NetMessage>;
    const auto undo = [](K kind) {
        return NetMessage{K::PickUndone, static_cast<std::int32_t>(kind)};
    };
    struct Case {
        const char* what;
        Msgs sent;
        Msgs replayed;
    };
    const Case cases[] = {
        {"nothing taken back",
         {{K::AttackNumber1, 3},
          {K::AttackOperator1, 0},
          {K::AttackNumber2, 4},
          {K::AttackResult, 7}},
         {{K::AttackNumber1, 3},
          {K::AttackOperator1, 0},
          {K::AttackNumber2, 4},
          {K::AttackResult, 7}}},
        {"an operator and its number taken back, another chosen",
         {{K::AttackNumber1, 3},
          {K::AttackOperator1, 0},
          {K::AttackNumber2, 4},
          undo(K::AttackOperator1),
          {K::AttackOperator1, 1},
          {K::AttackNumber2, 5},
          {K::AttackResult, 15}},
         {{K::AttackNumber1, 3},
          {K::AttackOperator1, 1},
          {K::AttackNumber2, 5},
          {K::AttackResult, 15}}},
        {"a first card replaced by another",
         {{K::AttackNumber1, 3}, {K::AttackNumber1, 8}, {K::AttackEmpty, 0}},
         {{K::AttackNumber1, 8}, {K::AttackEmpty, 0}}},
        {"the first card taken back, nothing attacked",
         {{K::AttackNumber1, 3}, undo(K::AttackNumber1), {K::AttackEmpty, 0}},
         {{K::AttackEmpty, 0}}},
        {"a defence undone and played again, then the own attack",
         {{K::DefenseOperator1, 2},
          {K::DefenseNumber1, 6},
          undo(K::DefenseOperator1),
          {K::DefenseOperator1, 3},
          {K::DefenseNumber1, 2},
          {K::DefenseResult, 4},
          {K::RecoverMode, 1},
          {K::AttackNumber1, 2},
          {K::AttackResult, 2}},
         {{K::DefenseOperator1, 3},
          {K::DefenseNumber1, 2},
          {K::DefenseResult, 4},
          {K::RecoverMode, 1},
          {K::AttackNumber1, 2},
          {K::AttackResult, 2}}},
        {"an undo of the attack leaves the defence's picks alone",
         {{K::DefenseOperator1, 2},
          {K::DefenseNumber1, 6},
          {K::DefenseResult, 4},
          {K::AttackNumber1, 2},
          undo(K::AttackNumber1),
          {K::AttackNumber1, 9},
          {K::AttackResult, 9}},
         {{K::DefenseOperator1, 2},
          {K::DefenseNumber1, 6},
          {K::DefenseResult, 4},
          {K::AttackNumber1, 9},
          {K::AttackResult, 9}}},
        {"a paid draw between picks stays where it was",
         {{K::AttackNumber1, 3},
          {K::CardDrawn, 1},
          {K::AttackOperator1, 0},
          undo(K::AttackOperator1),
          {K::AttackEmpty, 0}},
         {{K::AttackNumber1, 3}, {K::CardDrawn, 1}, {K::AttackEmpty, 0}}},
        {"an undo naming no pick is passed on as it came",
         {{K::AttackNumber1, 3}, {K::PickUndone, 99}},
         {{K::AttackNumber1, 3}, {K::PickUndone, 99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Msgs got = replayedMessages(c.sent);
        ASSERT_EQ(got.size(), c.replayed.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.replayed[i].kind) << i;
            EXPECT_EQ(got[i].value, c.replayed[i].value) << i;
        }
    }
}

// Before the first turn the first player is called to the screen like every
// later one; after もういちど the players swap who moves first (先攻), as a
// network match does.
TEST(HotseatReset, TheFirstPlayerIsCalledAndAnotherBattleSwapsWhoMovesFirst) {
    struct Case {
        HotseatSide first;
        HotseatSide next;
        const char* line;
    };
    const Case cases[] = {{HotseatA, HotseatB, "つぎは Aさん（せんこう）の ばん"},
                          {HotseatB, HotseatA, "つぎは Bさん（せんこう）の ばん"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        kit::headless::resetAll();
        input = InputSnapshot{};
        HotseatBattle h;
        hotseatConstruct(h);
        hotseatReset(h, c.first);
        EXPECT_TRUE(h.rec.handoverShown);
        EXPECT_EQ(h.rec.acting, c.first);
        EXPECT_STREQ(hotseatHandoverLine(h.rec), c.line);
        EXPECT_EQ(h.sessions[c.first].isHost, 1);
        EXPECT_EQ(h.sessions[1 - c.first].isHost, 0);
        EXPECT_EQ(hotseatNextFirst(h.rec), c.next);
        // The click on the hand-over starts the first player's battle: it attacks.
        hotseatUpdate(h, PlayerCommand{PlayerCommand::What::Elsewhere});
        EXPECT_FALSE(h.rec.handoverShown);
        hotseatUpdate(h, PlayerCommand{});
        EXPECT_EQ(h.rec.sides[c.first].rules.playerTurn, 1) << "the first player attacks first";
        EXPECT_EQ(h.rec.sides[1 - c.first].rules.battlePhase, PhaseStart);
        kit::netCloseAll();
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
        std::int32_t first;  // who moves first: A, or B after もういちど
        const char* line;
        const char* ownBanner;
        const char* otherBanner;
    };
    const Case cases[] = {
        {HotseatA, HotseatA, "つぎは Aさん（せんこう）の ばん", "Aさんのターンだよ",
         "Bさんのターンです"},
        {HotseatB, HotseatA, "つぎは Bさん（こうこう）の ばん", "Bさんのターンだよ",
         "Aさんのターンです"},
        {HotseatB, HotseatB, "つぎは Bさん（せんこう）の ばん", "Bさんのターンだよ",
         "Aさんのターンです"},
        {HotseatA, HotseatB, "つぎは Aさん（こうこう）の ばん", "Aさんのターンだよ",
         "Bさんのターンです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        kit::headless::resetAll();
        HotseatRecord r;
        r.acting = c.acting;
        r.firstSide = c.first;
        // The board names the players, never あなた and あいて.
        EXPECT_STREQ(hotseatBanners(r).player, c.ownBanner);
        EXPECT_STREQ(hotseatBanners(r).opponent, c.otherBanner);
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
                  (std::vector<std::string>{c.line, "クリックしてね", "右クリックで やめる"}));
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
// click asks whether to leave; neither reaches the record underneath.
TEST(HotseatScreen, HandoverClicksShowTheBoardOrAskBeforeLeaving) {
    struct Case {
        int buttons;
        bool shownAfter;
        bool asking;  // a right click asks whether to leave; it leaves nothing by itself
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
        EXPECT_EQ(h.rec.leaveAsked, c.asking);
        EXPECT_EQ(h.rec.sides[HotseatB].rules.battlePhase, phase);
        // The next battle starts with nobody asking, behind the first hand-over screen.
        hotseatReset(h);
        EXPECT_FALSE(h.rec.leaveAsked);
        EXPECT_TRUE(h.rec.handoverShown);
        kit::netCloseAll();
    }
}

}  // namespace
