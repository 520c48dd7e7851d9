// The network battle's turn machine: what each message does in each waiting
// phase, what is refused, the undo report, and whole turns between two games.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <utility>

#include "battle_view/net_battle_view.h"
#include "headless/invariants.h"
#include "sound/sound.h"
#include "tests/net_battle_fixture.h"

namespace {

using namespace net_battle_test;

using Prepare = std::function<void(NetBattle&)>;

// Tests the network battle's turn machine through the shared test helpers. receiveDefenseMessage
// and receiveAttackMessage update the opponent mirror, the peer's operator marks and stocks, and
// the queued sound cues. Clicks on the own side send kind:value lines, which the trace records.
// Table tests reset hostBattle, set a waiting phase, replay earlier picks, deliver one message and
// compare fields and sounds against a trace mark; refused messages must leave mirrorSnapshot
// unchanged. TwoGames connects a host and a guest and runs both frame by frame under
// findNetBattleBreach, through whole turns, battle ends and lost or silent peers.
NetMessage msg(NetKind kind, int value) {
    return {kind, value};
}

// The peer's defence, as far as it has come: operator index / card value per pick.
void defencePicks(NetBattle& b, std::initializer_list<NetMessage> picks) {
    // The picks go in order through the real receiver, so marks, counts and shown slots build up
    // as a peer's stream would build them. The phase must already be PhaseOpponentDefends, because
    // that receiver refuses defence picks in the attack wait.
    for (const NetMessage& m : picks) receiveDefenseMessage(b, m);
}
void attackPicks(NetBattle& b, std::initializer_list<NetMessage> picks) {
    // These are attack picks, which start with a number, whereas a defence starts with an
    // operator; the phase must be PhaseOpponentAttacks.
    for (const NetMessage& m : picks) receiveAttackMessage(b, m);
}

// Positions index peerOperatorMark, peerOperatorStock, operatorButton and the CardDrawn value.
// They are not the operator codes that pick messages carry: the times button at position 2 sends
// 13:1, and an AttackOperator1 of 1 spends the stock at kTimesPos.
constexpr int kPlusPos = 0, kMinusPos = 1, kTimesPos = 2, kDividePos = 3;

// ---- the two receivers, message by message -------------------------------------------

struct ReceiveCase {
    // Shown by SCOPED_TRACE so a failing row can be told apart.
    const char* name;
    BattlePhase phase;
    // Runs after the reset and phase are set; whatever cues it queues are discarded.
    Prepare before;
    NetMessage message;
    // Sound names expected, in order, from playing only this message's cues.
    std::vector<std::string> sounds;
    std::function<void(const NetBattle&)> check;
};

// The first operator of an expression clears any stale mark and takes 4, and each later operator
// takes one less. The rows check this: a second operator gets 3 and a fourth gets 1, while earlier
// marks stay.
TEST_F(NetBattleTest, EachMessageChangesItsFieldsAndSpeaksAsItsPhaseHandlesIt) {
    const ReceiveCase cases[] = {
        {"first defence operator marks only itself",
         PhaseOpponentDefends,
         [](NetBattle& b) { b.peer.peerOperatorMark[kPlusPos] = 2; },
         msg(NetKind::DefenseOperator1, kOpMinus),
         {"v2"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.defenseOperators[0], kOpMinus);
             // Defence slots alternate, with operator n at 2(n-1) and number n at 2n-1, so the
             // fourth number shows in slot 7.
             EXPECT_EQ(b.opponent.defenseShown[0], 1);
             EXPECT_EQ(b.peer.peerOperatorMark[kMinusPos], 4);
             EXPECT_EQ(b.peer.peerOperatorMark[kPlusPos], 0);
         }},
        {"first defence number",
         PhaseOpponentDefends,
         [](NetBattle& b) { defencePicks(b, {msg(NetKind::DefenseOperator1, kOpPlus)}); },
         msg(NetKind::DefenseNumber1, 7),
         {"n7"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.defenseNumbers[0], 7);
             EXPECT_EQ(b.opponent.defenseShown[1], 1);
             // Only numbers count here; the operator picked before left the count at 0.
             EXPECT_EQ(b.peer.peerPickedNumberCount, 1);
         }},
        {"second defence operator keeps the first's mark",
         PhaseOpponentDefends,
         [](NetBattle& b) {
             defencePicks(
                 b, {msg(NetKind::DefenseOperator1, kOpPlus), msg(NetKind::DefenseNumber1, 3)});
         },
         msg(NetKind::DefenseOperator2, kOpTimes),
         {"v1"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.defenseOperators[1], kOpTimes);
             EXPECT_EQ(b.opponent.defenseShown[2], 1);
             EXPECT_EQ(b.peer.peerOperatorMark[kPlusPos], 4);
             EXPECT_EQ(b.peer.peerOperatorMark[kTimesPos], 3);
         }},
        {"fourth defence number",
         PhaseOpponentDefends,
         [](NetBattle& b) {
             defencePicks(
                 b, {msg(NetKind::DefenseOperator1, kOpPlus), msg(NetKind::DefenseNumber1, 1),
                     msg(NetKind::DefenseOperator2, kOpTimes), msg(NetKind::DefenseNumber2, 2),
                     msg(NetKind::DefenseOperator3, kOpMinus), msg(NetKind::DefenseNumber3, 3),
                     msg(NetKind::DefenseOperator4, kOpDivide)});
         },
         msg(NetKind::DefenseNumber4, 9),
         {"n9"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.defenseNumbers[3], 9);
             EXPECT_EQ(b.opponent.defenseShown[7], 1);
             EXPECT_EQ(b.peer.peerPickedNumberCount, 4);
             EXPECT_EQ(b.peer.peerOperatorMark[kDividePos], 1);
             EXPECT_EQ(b.peer.peerOperatorMark[kMinusPos], 2);
         }},
        {"pass",
         PhaseOpponentDefends,
         [](NetBattle&) {},
         msg(NetKind::DefensePass, 1),
         {},
         [](const NetBattle& b) {
             // A pass records an empty defence and sets arrivedResultKind to 10, the same value
             // the defence result row expects.
             EXPECT_EQ(b.rules.opponentDefendedEmpty, 1);
             EXPECT_EQ(b.peer.arrivedResultKind, 10);
         }},
        {"defence result spends the marked operators and the numbers",
         PhaseOpponentDefends,
         [](NetBattle& b) {
             defencePicks(
                 b, {msg(NetKind::DefenseOperator1, kOpPlus), msg(NetKind::DefenseNumber1, 1),
                     msg(NetKind::DefenseOperator2, kOpTimes), msg(NetKind::DefenseNumber2, 2)});
             // Times stock is forced to 0 first, so spending it must stop at 0 instead of going
             // negative.
             b.peer.peerOperatorStock[kTimesPos] = 0;
         },
         msg(NetKind::DefenseResult, -4),
         {"v9", "v34", "n4"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.rules.damageToOpponent, -4);
             // The two numbers used are taken off the mirrored hand, leaving 3. Plus goes from the
             // reset stock of 3 to 2, and minus, which was never picked, keeps 3.
             EXPECT_EQ(b.opponent.handCount, 3);
             EXPECT_EQ(b.peer.peerPickedNumberCount, 0);
             EXPECT_EQ(b.peer.peerOperatorStock[kPlusPos], 2);
             EXPECT_EQ(b.peer.peerOperatorStock[kTimesPos], 0);  // not below 0
             EXPECT_EQ(b.peer.peerOperatorStock[kMinusPos], 3);
             EXPECT_EQ(b.peer.peerOperatorMark[kPlusPos], 4);  // the turn end clears marks
             EXPECT_EQ(b.peer.arrivedResultKind, 10);
         }},
        {"paid draw while defending",
         PhaseOpponentDefends,
         [](NetBattle&) {},
         msg(NetKind::CardDrawn, kDividePos),
         {},
         [](const NetBattle& b) {
             // The value is a position: one operator is given up there (3 to 2) and the mirrored
             // hand grows by one, to 6.
             EXPECT_EQ(b.peer.peerOperatorStock[kDividePos], 2);
             EXPECT_EQ(b.opponent.handCount, 6);
         }},
        {"first attack number",
         PhaseOpponentAttacks,
         [](NetBattle&) {},
         msg(NetKind::AttackNumber1, 5),
         {"n5"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.attackNumbers[0], 5);
             // Attack slots start with a number, with number n at 2(n-1) and operator n at 2n-1,
             // so the fifth number lands in slot 8.
             EXPECT_EQ(b.opponent.attackShown[0], 1);
             EXPECT_EQ(b.peer.peerPickedNumberCount, 1);
         }},
        {"first attack operator",
         PhaseOpponentAttacks,
         [](NetBattle& b) { attackPicks(b, {msg(NetKind::AttackNumber1, 5)}); },
         msg(NetKind::AttackOperator1, kOpDivide),
         {"v3"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.attackOperators[0], kOpDivide);
             EXPECT_EQ(b.opponent.attackShown[1], 1);
             EXPECT_EQ(b.peer.peerOperatorMark[kDividePos], 4);
         }},
        {"fifth attack number",
         PhaseOpponentAttacks,
         [](NetBattle& b) {
             attackPicks(b, {msg(NetKind::AttackNumber1, 1), msg(NetKind::AttackOperator1, 0),
                             msg(NetKind::AttackNumber2, 2), msg(NetKind::AttackOperator2, 1),
                             msg(NetKind::AttackNumber3, 3), msg(NetKind::AttackOperator3, 2),
                             msg(NetKind::AttackNumber4, 4), msg(NetKind::AttackOperator4, 3)});
         },
         msg(NetKind::AttackNumber5, 0),
         {"n0"},
         [](const NetBattle& b) {
             // Card value 0 is accepted, while the refusal table shows that 10 and -1 are not.
             EXPECT_EQ(b.opponent.attackNumbers[4], 0);
             EXPECT_EQ(b.opponent.attackShown[8], 1);
             EXPECT_EQ(b.peer.peerPickedNumberCount, 5);
         }},
        {"attack without cards says nothing",
         PhaseOpponentAttacks,
         [](NetBattle&) {},
         msg(NetKind::AttackEmpty, 0),
         {},
         [](const NetBattle& b) {
             // No cards means a result of 0 and the same arrivedResultKind, 22, as a real attack
             // result, with no cue.
             EXPECT_EQ(b.opponent.attackResult, 0);
             EXPECT_EQ(b.peer.arrivedResultKind, 22);
         }},
        {"attack result",
         PhaseOpponentAttacks,
         [](NetBattle& b) {
             attackPicks(b, {msg(NetKind::AttackNumber1, 6), msg(NetKind::AttackOperator1, 1),
                             msg(NetKind::AttackNumber2, 2)});
         },
         msg(NetKind::AttackResult, 12),
         {"v9", "n12"},
         [](const NetBattle& b) {
             EXPECT_EQ(b.opponent.attackResult, 12);
             EXPECT_EQ(b.opponent.handCount, 3);
             // Operator code 1 spent the stock at kTimesPos, because 6 times 2 is the 12 sent; two
             // numbers used left the mirrored hand at 3.
             EXPECT_EQ(b.peer.peerOperatorStock[kTimesPos], 2);
             EXPECT_EQ(b.peer.arrivedResultKind, 22);
         }},
        {"switch to recovery",
         PhaseOpponentAttacks,
         [](NetBattle&) {},
         msg(NetKind::RecoverMode, 1),
         {},
         [](const NetBattle& b) { EXPECT_EQ(b.rules.opponentRecovering, 1); }},
        {"switch back to attack",
         PhaseOpponentAttacks,
         [](NetBattle& b) { b.rules.opponentRecovering = 1; },
         msg(NetKind::RecoverMode, 0),
         {},
         [](const NetBattle& b) { EXPECT_EQ(b.rules.opponentRecovering, 0); }},
        {"paid draw with a full hand mirrored stays at 7",
         PhaseOpponentAttacks,
         [](NetBattle& b) { b.opponent.handCount = 7; },
         msg(NetKind::CardDrawn, kPlusPos),
         {},
         [](const NetBattle& b) {
             // The hand stays capped at 7, but the operator given up for the draw is still spent.
             EXPECT_EQ(b.opponent.handCount, 7);
             EXPECT_EQ(b.peer.peerOperatorStock[kPlusPos], 2);
         }},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        netBattleReset(hostBattle);
        hostBattle.rules.battlePhase = c.phase;
        c.before(hostBattle);
        hostBattle.cues = {};  // what the setting up said is not the case's
        // soundsSince returns only trace entries after this length, so earlier cases' sounds are
        // left out.
        const std::size_t mark = trace.size();
        // Each waiting phase has its own receiver, and the message goes to the one for the case's
        // phase.
        if (c.phase == PhaseOpponentDefends) {
            receiveDefenseMessage(hostBattle, c.message);
        } else {
            receiveAttackMessage(hostBattle, c.message);
        }
        // The receiver queued its cues in hostBattle.cues; playing them here writes the sound
        // names into the trace that soundsSince reads.
        playCues(std::move(hostBattle.cues));
        EXPECT_EQ(soundsSince(mark), c.sounds);
        c.check(hostBattle);
    }
}

// ---- what each phase refuses ----------------------------------------------------------

TEST_F(NetBattleTest, KindsAPhaseDoesNotHandleAndValuesOutOfRangeChangeNothing) {
    struct Case {
        const char* name;
        BattlePhase phase;
        Prepare before;
        NetMessage message;
    };
    const Prepare none = [](NetBattle&) {};
    // One number and one operator, so AttackNumber2 is the next expected pick, and out-of-order or
    // out-of-range picks are tried against a line that has already started.
    const Prepare opening = [](NetBattle& b) {
        attackPicks(b, {msg(NetKind::AttackNumber1, 4), msg(NetKind::AttackOperator1, 0)});
    };
    // The valid ranges these rows imply are operator codes and positions 0..3 and card values
    // 0..9. A pick must also follow the one it depends on. PickUndone may only name a pick of the
    // current expression.
    const Case cases[] = {
        // Kinds of the other waiting phase, unknown kinds, and our own undo
        // report naming the other expression.
        {"attack pick while defending", PhaseOpponentDefends, none, msg(NetKind::AttackNumber1, 3)},
        {"attack result while defending", PhaseOpponentDefends, none,
         msg(NetKind::AttackResult, 9)},
        {"switch while defending", PhaseOpponentDefends, none, msg(NetKind::RecoverMode, 1)},
        {"undo of an attack pick while defending", PhaseOpponentDefends, none,
         msg(NetKind::PickUndone, 12)},
        {"kind 0", PhaseOpponentDefends, none, msg(NetKind{0}, 1)},
        {"kind 11", PhaseOpponentAttacks, none, msg(NetKind{11}, 1)},
        {"kind 23", PhaseOpponentAttacks, none, msg(NetKind{23}, 1)},
        {"kind 27", PhaseOpponentAttacks, none, msg(NetKind{27}, 1)},
        {"negative kind", PhaseOpponentAttacks, none, msg(NetKind{-5}, 1)},
        {"kind INT_MIN", PhaseOpponentAttacks, none, msg(NetKind{INT_MIN}, 1)},
        {"kind INT_MAX", PhaseOpponentDefends, none, msg(NetKind{INT_MAX}, 1)},
        {"defence pick while attacked", PhaseOpponentAttacks, none,
         msg(NetKind::DefenseOperator1, 0)},
        {"pass while attacked", PhaseOpponentAttacks, none, msg(NetKind::DefensePass, 1)},
        {"defence result while attacked", PhaseOpponentAttacks, none,
         msg(NetKind::DefenseResult, 5)},
        {"undo naming no pick", PhaseOpponentAttacks, opening, msg(NetKind::PickUndone, 21)},
        {"undo naming kind INT_MIN", PhaseOpponentAttacks, opening,
         msg(NetKind::PickUndone, INT_MIN)},
        // Values outside their range.
        {"operator index 4", PhaseOpponentDefends, none, msg(NetKind::DefenseOperator1, 4)},
        {"operator index -1", PhaseOpponentAttacks, opening, msg(NetKind::AttackOperator1, -1)},
        {"operator index INT_MIN", PhaseOpponentAttacks, opening,
         msg(NetKind::AttackOperator1, INT_MIN)},
        {"card value 10", PhaseOpponentAttacks, none, msg(NetKind::AttackNumber1, 10)},
        {"card value -1", PhaseOpponentAttacks, opening, msg(NetKind::AttackNumber2, -1)},
        {"card value INT_MAX", PhaseOpponentDefends,
         [](NetBattle& b) { defencePicks(b, {msg(NetKind::DefenseOperator1, 0)}); },
         msg(NetKind::DefenseNumber1, INT_MAX)},
        {"operator position 4", PhaseOpponentDefends, none, msg(NetKind::CardDrawn, 4)},
        {"operator position -1", PhaseOpponentAttacks, none, msg(NetKind::CardDrawn, -1)},
        // Picks before the picks they follow.
        {"third number before the second", PhaseOpponentAttacks, opening,
         msg(NetKind::AttackNumber3, 5)},
        {"operator before any number", PhaseOpponentAttacks, none,
         msg(NetKind::AttackOperator1, 2)},
        {"number before its operator", PhaseOpponentDefends, none, msg(NetKind::DefenseNumber1, 5)},
        {"second operator before the first number", PhaseOpponentDefends,
         [](NetBattle& b) { defencePicks(b, {msg(NetKind::DefenseOperator1, 0)}); },
         msg(NetKind::DefenseOperator2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        netBattleReset(hostBattle);
        hostBattle.rules.battlePhase = c.phase;
        c.before(hostBattle);
        // Taken after the prepare step, so any field the refused message touched shows up as a
        // difference.
        const std::vector<long long> before = mirrorSnapshot(hostBattle);
        const std::size_t mark = trace.size();
        if (c.phase == PhaseOpponentDefends) {
            receiveDefenseMessage(hostBattle, c.message);
        } else {
            receiveAttackMessage(hostBattle, c.message);
        }
        EXPECT_EQ(mirrorSnapshot(hostBattle), before);
        EXPECT_TRUE(soundsSince(mark).empty());
    }
}

// ---- undo --------------------------------------------------------------------------------

TEST_F(NetBattleTest, PickUndoneTakesBackThatPickAndEveryLaterOne) {
    // The phase is set directly, without a reset, so this test relies on the fixture's fresh
    // hostBattle.
    hostBattle.rules.battlePhase = PhaseOpponentAttacks;
    attackPicks(hostBattle,
                {msg(NetKind::AttackNumber1, 6), msg(NetKind::AttackOperator1, kOpPlus),
                 msg(NetKind::AttackNumber2, 2), msg(NetKind::AttackOperator2, kOpTimes),
                 msg(NetKind::AttackNumber3, 3)});
    // The right click that took back the second operator took its number too.
    const std::size_t mark = trace.size();
    // 15 is the kind the own side sends for the second attack operator; that pick and every later
    // one (here the third number) are taken back, with no cue.
    receiveAttackMessage(hostBattle, msg(NetKind::PickUndone, 15));
    EXPECT_TRUE(soundsSince(mark).empty());
    const OpponentLine& o = hostBattle.opponent;
    EXPECT_EQ(std::vector<int>(o.attackShown, o.attackShown + 5),
              (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(o.attackNumbers[2], -1);  // the line lays out for two numbers again
    EXPECT_EQ(hostBattle.peer.peerPickedNumberCount, 2);
    // The undone times operator loses its mark, while plus, picked before it, keeps 4.
    EXPECT_EQ(hostBattle.peer.peerOperatorMark[kTimesPos], 0);
    EXPECT_EQ(hostBattle.peer.peerOperatorMark[kPlusPos], 4);
    // Minus instead, then the result: only plus and minus are spent, two cards.
    attackPicks(hostBattle, {msg(NetKind::AttackOperator2, kOpMinus),
                             msg(NetKind::AttackNumber3, 1), msg(NetKind::AttackResult, 7)});
    // Three numbers used leave the mirrored hand at 2; the times operator that was taken back is
    // never charged, so its stock stays at 3.
    EXPECT_EQ(hostBattle.opponent.handCount, 2);
    EXPECT_EQ(hostBattle.peer.peerOperatorStock[kPlusPos], 2);
    EXPECT_EQ(hostBattle.peer.peerOperatorStock[kMinusPos], 2);
    EXPECT_EQ(hostBattle.peer.peerOperatorStock[kTimesPos], 3);

    // A defence taken back to before its first number keeps only its first operator.
    netBattleReset(guestBattle);
    // A separately reset guestBattle holds the defence, so the host's state above does not mix in.
    guestBattle.rules.battlePhase = PhaseOpponentDefends;
    defencePicks(guestBattle,
                 {msg(NetKind::DefenseOperator1, kOpDivide), msg(NetKind::DefenseNumber1, 4),
                  msg(NetKind::DefenseOperator2, kOpMinus), msg(NetKind::PickUndone, 2)});
    EXPECT_EQ(
        std::vector<int>(guestBattle.opponent.defenseShown, guestBattle.opponent.defenseShown + 3),
        (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(guestBattle.peer.peerPickedNumberCount, 0);
    EXPECT_EQ(guestBattle.peer.peerOperatorMark[kDividePos], 4);
    EXPECT_EQ(guestBattle.peer.peerOperatorMark[kMinusPos], 0);
}

// ---- the own side's messages ----------------------------------------------------------------

class OwnSide : public NetBattleTest {
  protected:
    // This game as the HOST, started and in its attack input with these cards.
    void beginAttack(const std::vector<int>& cards) {
        // One frame as host starts the battle in its attack input. The hand is then swapped for
        // the given cards, with handCount kept equal to it as the breach check demands.
        host.isHost = 1;
        frame(hostBattle, host);
        ASSERT_EQ(hostBattle.rules.battlePhase, PhaseAttackInput);
        hostBattle.playerHand.assign(cards.begin(), cards.end());
        hostBattle.rules.handCount = static_cast<int>(cards.size());
    }
    void hostClick(ScreenPoint p, int button = kit::kMouseLeft) {
        click(hostBattle, host, p, button);
    }
};

TEST_F(OwnSide, EveryPickUndoAndSwitchIsSentAsItHappens) {
    beginAttack({4, 7, 2, 9, 1});
    const std::size_t mark = trace.size();
    hostClick(kRecover);                    // 25:1
    hostClick(kRecover);                    // 25:0
    hostClick(handCard(0));                 // 12:4
    hostClick(handCard(2));                 // 12:2, the open slot picked again
    hostClick(operatorButton(2));           // 13:1 (times)
    hostClick(handCard(1));                 // 14:7
    hostClick(operatorButton(1));           // 15:2 (minus)
    hostClick(handCard(3));                 // 16:9
    hostClick(kNowhere, kit::kMouseRight);  // takes back minus and the 9
    hostClick(kNowhere, kit::kMouseRight);  // takes back times and the 7
    // Each right click takes back the last operator together with the number after it, sending 26
    // with that operator's kind: first 15, then 13.
    EXPECT_EQ(sentSince(mark),
              (std::vector<std::string>{"25:1", "25:0", "12:4", "12:2", "13:1", "14:7", "15:2",
                                        "16:9", "26:15", "26:13"}));
    // Taking back the only number reports the number.
    const std::size_t mark2 = trace.size();
    hostClick(kNowhere, kit::kMouseRight);
    hostClick(kNowhere, kit::kMouseRight);  // nothing left to take back: nothing sent
    // With one number left, the undo names that number's kind, 12.
    EXPECT_EQ(sentSince(mark2), (std::vector<std::string>{"26:12"}));
}

TEST_F(OwnSide, AOneCardAttackSendsExactlyOneResultAndTwoCardsSendItTwoFramesLater) {
    beginAttack({4, 7, 2, 9, 1});
    std::size_t mark = trace.size();
    hostClick(handCard(1));
    hostClick(kDecide);
    // With a single card, deciding sends the number and the result 22:7 at once.
    EXPECT_EQ(sentSince(mark), (std::vector<std::string>{"12:7", "22:7"}));
    for (int i = 0; i < 5; ++i) frame(hostBattle, host);
    EXPECT_EQ(hostBattle.rules.battlePhase, PhaseOpponentDefends);
    // Five more frames reach PhaseOpponentDefends without a second result going out.
    EXPECT_EQ(sentSince(mark), (std::vector<std::string>{"12:7", "22:7"}));

    netBattleReset(hostBattle);
    beginAttack({4, 7, 2, 9, 1});
    mark = trace.size();
    hostClick(handCard(0));
    hostClick(operatorButton(0));  // plus
    hostClick(handCard(1));
    hostClick(kDecide);  // confirmed; the release frame evaluates
    EXPECT_EQ(hostBattle.rules.battlePhase, PhaseAnnounceAttack);
    // With two cards, deciding only moves to PhaseAnnounceAttack; the result is not sent yet.
    EXPECT_EQ(sentSince(mark), (std::vector<std::string>{"12:4", "13:0", "14:7"}));
    frame(hostBattle, host);  // announces and sends
    // The announcing frame sends the evaluated 4 plus 7.
    EXPECT_EQ(sentSince(mark).back(), "22:11");
}

TEST_F(OwnSide, APaidDrawSendsThePositionGivenUp) {
    beginAttack({4, 7, 2});
    const int pile = static_cast<int>(hostBattle.drawPile.size());
    const std::size_t mark = trace.size();
    hostClick({730, 250});  // draw mode
    hostClick(operatorButton(kDividePos));
    // The draw sends the position of the operator given up, 3, not an operator code.
    EXPECT_EQ(sentSince(mark), (std::vector<std::string>{"24:3"}));
    EXPECT_EQ(hostBattle.peer.lastDrawOperator, kDividePos);
    EXPECT_EQ(hostBattle.rules.handCount, 4);
    // The hand grows from 3 to 4 and the pile shrinks by the one card drawn.
    EXPECT_EQ(static_cast<int>(hostBattle.drawPile.size()), pile - 1);
}

// ---- whole turns between two games
// ---------------------------------------------------------------

class TwoGames : public NetBattleTest {
  protected:
    void SetUp() override {
        NetBattleTest::SetUp();
        // Later steps need the pair connected, so a failure here stops the test.
        ASSERT_NO_FATAL_FAILURE(connectPair());
        host.isHost = 1;
        guest.isHost = 0;
        // A fixed seed makes the deal, and so the hands these tests read, the same on every run.
        NUMCARD_SEED(77u);
        frames();  // both start
        ASSERT_EQ(hostBattle.rules.battlePhase, PhaseAttackInput);
        // The host attacks first and the guest starts out waiting for that attack.
        ASSERT_EQ(guestBattle.rules.battlePhase, PhaseOpponentAttacks);
    }
    // Frames of both games until done(), every frame within the invariants.
    template <class Done>
    bool playUntil(Done done) {
        // Every frame of both games must report an empty breach. The bool result is passed to
        // ASSERT_TRUE by the callers.
        return runUntil([&] {
            EXPECT_EQ(findNetBattleBreach(hostBattle), "");
            EXPECT_EQ(findNetBattleBreach(guestBattle), "");
            return done();
        });
    }
    void expectMirrored() {
        // Each side's own hit points and hand must equal the other side's mirror of them.
        EXPECT_EQ(hostBattle.rules.playerHp, guestBattle.rules.opponentHp);
        EXPECT_EQ(hostBattle.rules.opponentHp, guestBattle.rules.playerHp);
        EXPECT_EQ(hostBattle.rules.handCount, guestBattle.opponent.handCount);
        EXPECT_EQ(guestBattle.rules.handCount, hostBattle.opponent.handCount);
    }
};

TEST_F(TwoGames, AnAttackAPassAndTheNextTurnKeepBothSidesMirrored) {
    // The card is read before the click so the guest's mirror can be compared with it.
    const int card = hostBattle.playerHand[0];
    click(hostBattle, host, handCard(0));
    click(hostBattle, host, kDecide);
    // The guest shows the number, then defends against it and passes.
    ASSERT_TRUE(playUntil([&] { return guestBattle.rules.battlePhase == PhaseDefenseInput; }));
    EXPECT_EQ(guestBattle.opponent.attackNumbers[0], card);
    EXPECT_EQ(guestBattle.opponent.attackResult, card);
    // One card spent leaves the guest's mirror of the host's hand at 4.
    EXPECT_EQ(guestBattle.opponent.handCount, 4);
    click(guestBattle, guest, kDecide);
    ASSERT_TRUE(playUntil([&] {
        return hostBattle.rules.battlePhase == PhaseOpponentAttacks &&
               guestBattle.rules.battlePhase == PhaseAttackInput;
    }));
    // The pass lets the whole attack through, so the guest loses exactly the card's value.
    EXPECT_EQ(guestBattle.rules.playerHp, kStartHp - card);
    EXPECT_EQ(guestBattle.rules.handCount, 7);  // its pass drew two
    expectMirrored();
    // The host heard exactly one result; the pass's DefenseResult is still
    // waiting for it and is consumed without effect in its next wait.
    int results = 0;
    // Across the send events so far, kind 22 must appear once: the host's single attack result.
    for (const std::string& line : events("send")) {
        if (jsonInt(line, "kind") == 22) ++results;
    }
    EXPECT_EQ(results, 1);

    // The guest heals with two cards; the host skips its defence and applies it.
    click(guestBattle, guest, kRecover);
    click(guestBattle, guest, handCard(0));
    click(guestBattle, guest, operatorButton(0));
    click(guestBattle, guest, handCard(1));
    click(guestBattle, guest, kDecide);
    ASSERT_TRUE(playUntil([&] {
        return hostBattle.rules.battlePhase == PhaseAttackInput &&
               guestBattle.rules.battlePhase == PhaseOpponentAttacks;
    }));
    EXPECT_EQ(hostBattle.rules.opponentRecoverUses, 1);
    EXPECT_EQ(guestBattle.rules.playerRecoverUses, 1);
    EXPECT_EQ(hostBattle.rules.opponentRecovering, 0);
    // The heal finished the guest's turn, so the host is attacking again in turn 2 with the
    // recovery flag cleared.
    EXPECT_EQ(hostBattle.rules.turnNumber, 2);
    expectMirrored();
    EXPECT_EQ(hostBattle.rules.battleResult, OutcomeRunning);
}

TEST_F(TwoGames, AnAttackThatEndsTheBattleEndsItOnBothSidesTheMirroredWay) {
    // Hit points are set in matching pairs on both games so the mirror stays consistent; 3 left on
    // the host's opponent means a 9 ends the battle.
    hostBattle.rules.playerHp = 40;
    guestBattle.rules.opponentHp = 40;
    hostBattle.rules.opponentHp = 3;
    guestBattle.rules.playerHp = 3;
    // A 9 first in hand, swapped with one from the pile so the cards stay the deck's.
    const auto nine = std::find(hostBattle.drawPile.begin(), hostBattle.drawPile.end(), 9);
    if (nine != hostBattle.drawPile.end()) std::swap(*nine, hostBattle.playerHand[0]);
    // Guards that a 9 is in slot 0, either there already or swapped in from the pile.
    ASSERT_EQ(hostBattle.playerHand[0], 9);
    click(hostBattle, host, handCard(0));
    click(hostBattle, host, kDecide);
    ASSERT_TRUE(playUntil([&] { return guestBattle.rules.battlePhase == PhaseDefenseInput; }));
    click(guestBattle, guest, kDecide);  // passes: the 9 goes through
    ASSERT_TRUE(playUntil([&] {
        return hostBattle.rules.battleResult != OutcomeRunning &&
               guestBattle.rules.battleResult != OutcomeRunning;
    }));
    EXPECT_EQ(hostBattle.rules.battleResult, OutcomePlayerWon);
    // One battle, seen from both sides: the host wins and the guest loses.
    EXPECT_EQ(guestBattle.rules.battleResult, OutcomePlayerLost);
    EXPECT_EQ(hostBattle.rules.opponentHp, 0);  // stepping stops at 0
    EXPECT_EQ(guestBattle.rules.playerHp, 0);
}

TEST_F(TwoGames, APeerThatLeavesAfterItsOutcomeDoesNotTakeOursAway) {
    // The winner may quit the moment its own count ends; the loser still has
    // every number it needs and finishes counting to its own outcome.
    hostBattle.rules.opponentHp = 3;
    guestBattle.rules.playerHp = 3;
    const auto nine = std::find(hostBattle.drawPile.begin(), hostBattle.drawPile.end(), 9);
    if (nine != hostBattle.drawPile.end()) std::swap(*nine, hostBattle.playerHand[0]);
    click(hostBattle, host, handCard(0));
    click(hostBattle, host, kDecide);
    ASSERT_TRUE(playUntil([&] { return guestBattle.rules.battlePhase == PhaseDefenseInput; }));
    click(guestBattle, guest, kDecide);  // passes
    // The guest runs alone, for up to 600 frames, until it is applying the host's attack, so it
    // already holds every number before the host leaves.
    for (int i = 0; i < 600 && guestBattle.rules.battlePhase != PhaseApplyOpponentAttack; ++i) {
        frame(guestBattle, guest);
    }
    ASSERT_EQ(guestBattle.rules.battlePhase, PhaseApplyOpponentAttack);
    ASSERT_TRUE(waitFor([&] {
        frame(hostBattle, host);
        return hostBattle.rules.battleResult != OutcomeRunning;
    }));
    // The host closes only once its own outcome is set.
    kit::netClose(host.netConnection);
    ASSERT_TRUE(waitFor([&] {
        frame(guestBattle, guest);
        return guestBattle.rules.battleResult != OutcomeRunning;
    }));
    EXPECT_EQ(guestBattle.rules.battleResult, OutcomePlayerLost);
    EXPECT_FALSE(guestBattle.connectionLost) << "no notice over a battle that could still end";
}

TEST_F(TwoGames, ALostConnectionIsNoticedAndAClickAsksToLeave) {
    frames(3);
    click(hostBattle, host, handCard(0));  // the match has begun
    // Waiting for a counted match message makes the later loss happen during a match; without one,
    // the guest goes back to listening instead.
    ASSERT_TRUE(runUntil([&] { return guest.matchMessages > 0; }));
    EXPECT_FALSE(guestBattle.connectionLost);
    kit::netClose(host.netConnection);
    ASSERT_TRUE(waitFor([&] {
        frame(guestBattle, guest);
        return guestBattle.connectionLost;
    }));
    EXPECT_FALSE(guestBattle.leaveRequested);
    // The loss is only noticed: no leave is requested and the phase stays put until the player
    // clicks.
    EXPECT_EQ(guestBattle.rules.battlePhase, PhaseOpponentAttacks);  // the battle stays as it was
    click(guestBattle, guest, kNowhere);
    EXPECT_TRUE(guestBattle.leaveRequested);
}

TEST_F(TwoGames, ALostConnectionIsNoticedInTheMiddleOfTheOwnInputToo) {
    frames(3);
    click(hostBattle, host, handCard(0));  // a pick already on its way
    ASSERT_EQ(hostBattle.rules.battlePhase, PhaseAttackInput);
    kit::netClose(guest.netConnection);
    ASSERT_TRUE(waitFor([&] {
        frame(hostBattle, host);
        return hostBattle.connectionLost;
    }));
    EXPECT_EQ(hostBattle.rules.battlePhase, PhaseAttackInput);
    // The click meant for the notice picks no card.
    const int picked = hostBattle.rules.exprNumberCount;
    click(hostBattle, host, handCard(1));
    EXPECT_TRUE(hostBattle.leaveRequested);
    EXPECT_EQ(hostBattle.rules.exprNumberCount, picked);
}

TEST_F(TwoGames, AGuestWhosePeerSaidNothingOfTheMatchGoesBackToListening) {
    frames(3);
    kit::netClose(host.netConnection);
    ASSERT_TRUE(waitFor([&] {
        frame(guestBattle, guest);
        return guestBattle.backToListening;
    }));
    // With no match message heard, the close is met by returning to listening rather than by the
    // lost-connection notice.
    EXPECT_FALSE(guestBattle.connectionLost) << "no notice";
}

TEST_F(TwoGames, APeerGoneDuringTheOwnAttackInputIsNoticedWhateverIsBuffered) {
    frames(3);
    click(hostBattle, host, handCard(0));
    ASSERT_TRUE(runUntil([&] { return guest.matchMessages > 0; }));
    // A message of the peer's still unread while the host builds its attack
    // (as the pass's result is after a round), then the peer goes.
    sendNetMessage(guest, NetKind::RecoverMode, 0);
    kit::netPoll();
    ASSERT_TRUE(waitFor([&] { return netSessionMessageWaiting(host); }));
    kit::netClose(guest.netConnection);
    guest.netConnection = -1;
    const auto start = std::chrono::steady_clock::now();
    // The host must notice within one second while still in its attack input.
    ASSERT_TRUE(waitFor(
        [&] {
            frame(hostBattle, host);
            return hostBattle.connectionLost;
        },
        std::chrono::seconds(1)));
    EXPECT_EQ(hostBattle.rules.battlePhase, PhaseAttackInput);
    // The measured delay is printed for information and is not checked.
    std::printf("[ figures  ] lost peer noticed in the attack input after %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()));
}

TEST_F(TwoGames, WhatThePeerSentBeforeItWentIsStillPlayedWhereItIsRead) {
    frames(3);
    const int card = hostBattle.playerHand[0];
    click(hostBattle, host, handCard(0));
    click(hostBattle, host, kDecide);
    // The attack's number and result are on their way; the host goes at once.
    kit::netPoll();
    kit::netClose(host.netConnection);
    host.netConnection = -1;
    EXPECT_TRUE(waitFor([&] {
        frame(guestBattle, guest);
        return guestBattle.connectionLost;
    })) << "phase "
        << guestBattle.rules.battlePhase << " received " << guest.matchMessages;
    // The guest first takes in the number and result that were already sent, reaching its defence
    // input, and only then notices the loss.
    EXPECT_EQ(guestBattle.rules.battlePhase, PhaseDefenseInput);
    EXPECT_EQ(guestBattle.opponent.attackNumbers[0], card) << "read before the notice";
    EXPECT_EQ(guestBattle.opponent.attackResult, card);
    EXPECT_EQ(guestBattle.rules.battlePhase, PhaseDefenseInput);
}

TEST_F(TwoGames, ASilentPeerIsOfferedAWayOutAndAnHonestSlowOneIsNotCutOff) {
    frames(3);
    click(hostBattle, host, handCard(0));  // the match has begun
    ASSERT_TRUE(runUntil([&] { return guest.matchMessages > 0; }));
    ASSERT_EQ(guestBattle.rules.battlePhase, PhaseOpponentAttacks);
    // The guest is redrawn into a cleared headless screen, and its draw calls are searched for a
    // text equal to kPeerSilentText.
    const auto noticeShown = [&] {
        kit::clearScreen();
        drawNetBattle(guestBattle);
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text && d.text == kPeerSilentText)
                return true;
        }
        return false;
    };
    // Ten seconds of frames with no word: silent until the last.
    const std::int32_t heardSoFar = guest.matchMessages;
    for (int i = 0; i < kPeerSilentFrames - 1; ++i) frame(guestBattle, guest);
    ASSERT_EQ(guest.matchMessages, heardSoFar);
    EXPECT_FALSE(peerSilentTooLong(guestBattle));
    EXPECT_FALSE(noticeShown());
    // This click completes the silent count: the notice turns on only after it, yet the click
    // itself is not taken as leaving.
    click(guestBattle, guest, kNowhere, kit::kMouseRight);  // nothing offered yet: nothing happens
    EXPECT_FALSE(guestBattle.leaveRequested);
    EXPECT_TRUE(peerSilentTooLong(guestBattle));
    EXPECT_TRUE(noticeShown());
    // The peer answers after all: the notice goes, the match goes on.
    click(hostBattle, host, operatorButton(0));
    ASSERT_TRUE(waitFor([&] {
        frame(guestBattle, guest);
        return guest.matchMessages > heardSoFar;
    }));
    EXPECT_FALSE(peerSilentTooLong(guestBattle));
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(guestBattle.leaveRequested);
    EXPECT_GE(guest.netConnection, 0);
    // Silent again: this time the player takes the way out.
    for (int i = 0; i < kPeerSilentFrames; ++i) frame(guestBattle, guest);
    ASSERT_TRUE(peerSilentTooLong(guestBattle));
    click(guestBattle, guest, kNowhere, kit::kMouseRight);
    EXPECT_TRUE(guestBattle.leaveRequested);
    // Leaving closes the connection and sets the handle to -1, which the host then sees as a lost
    // peer.
    EXPECT_EQ(guest.netConnection, -1) << "the match ends with the connection";
    EXPECT_TRUE(waitFor([&] {
        frame(hostBattle, host);
        return hostBattle.connectionLost;
    })) << "the peer is told";
}

TEST_F(NetBattleTest, CheckNamesABrokenMirrorOfThePeer) {
    struct Case {
        const char* name;
        Prepare breakIt;
        std::string breach;
    };
    const Case cases[] = {
        {"peer hand", [](NetBattle& b) { b.opponent.handCount = 8; }, "peerHandCount outside 0..7"},
        {"peer stock", [](NetBattle& b) { b.peer.peerOperatorStock[2] = -1; },
         "peerOperatorStock outside 0..3"},
        {"own hand", [](NetBattle& b) { b.playerHand.pop_back(); },
         "handCount differs from the hand"},
        {"own card lost", [](NetBattle& b) { b.drawPile.pop_back(); }, "cards not conserved"},
        {"own stock", [](NetBattle& b) { b.rules.operators[1].stock = 4; },
         "operator stock outside 0..3"},
    };
    host.isHost = 1;
    // One frame as host starts a valid battle, so every case breaks exactly one thing.
    frame(hostBattle, host);
    ASSERT_EQ(findNetBattleBreach(hostBattle), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so each case starts from the same valid state.
        NetBattle b = hostBattle;
        c.breakIt(b);
        // rfind at position 0 is a prefix test: the breach text must begin with the expected name,
        // and any detail after it is allowed.
        EXPECT_EQ(findNetBattleBreach(b).rfind(c.breach, 0), 0u) << findNetBattleBreach(b);
    }
}

// ---- hit points against a person -------------------------------------------------------------

TEST_F(NetBattleTest, AHealingOfZeroOrLessEndsAtOnceAndStillUsesTheRecovery) {
    struct Case {
        const char* name;
        BattlePhase phase;
        int value;
    };
    const Case cases[] = {{"own, negative", PhaseApplyAttack, -3},
                          {"own, zero", PhaseApplyAttack, 0},
                          {"peer's, negative", PhaseApplyOpponentAttack, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        netBattleReset(hostBattle);
        NetBattle& b = hostBattle;
        b.opponent.handCount = 6;
        // Both damage fields get the value and both recovery flags follow the phase, so whichever
        // side the phase applies sees a healing of that amount.
        b.rules.recoverMode = c.phase == PhaseApplyAttack ? 1 : 0;
        b.rules.opponentRecovering = c.phase == PhaseApplyOpponentAttack ? 1 : 0;
        b.rules.damageToOpponent = c.value;
        b.rules.damageToPlayer = c.value;
        // True means the step finished in this call, without counting down over frames.
        EXPECT_TRUE(stepHpChange(b, c.phase));
        EXPECT_EQ(b.rules.playerHp, kStartHp);
        // A healing of zero or less leaves both sides' hit points at the start value.
        EXPECT_EQ(b.rules.opponentHp, kStartHp);
        if (c.phase == PhaseApplyAttack) {
            EXPECT_EQ(b.rules.playerRecoverUses, 1);
            EXPECT_EQ(b.opponent.handCount, 7);  // two more, but never past 7
        } else {
            EXPECT_EQ(b.rules.opponentRecoverUses, 1);
            // The peer's recovery instead leaves two cards pending to draw.
            EXPECT_EQ(b.rules.pendingDraw, 2);
        }
    }
}

}  // namespace
