// The peer's messages in the two waiting phases. Every value that arrives is
// outside input: an operator index, an operator position or a card value out
// of range, or a pick before the picks it follows, is consumed and ignored
// before it can index a table, be spoken or change a count. Result values are
// taken as they come.
#include <algorithm>

#include "battle/turn_steps.h"
#include "core/asset_ids.h"
#include "net/net_battle.h"
#include "sound/sound.h"

namespace {

// One of the peer's expressions on the opponent line, as a row of picks in
// the order they arrive. A pick's place in the row is its kind's distance
// from the row's first kind: the attack runs number 1, operator 1, number 2,
// ... from kind 12; the defence operator 1, number 1, operator 2, ... from kind 1.
struct PickRow {
    std::int32_t* numbers;
    std::int32_t* operators;
    std::uint8_t* shown;
    int length;
    int firstKind;
    bool numberFirst;
    std::int32_t emptyNumber;  // what a number slot holds while not picked
};

PickRow attackRow(NetBattle& b) {
    OpponentLine& o = b.opponent;
    return {o.attackNumbers,
            o.attackOperators,
            o.attackShown,
            2 * kMaxAttackNumbers - 1,
            static_cast<int>(NetKind::AttackNumber1),
            true,
            -1};
}

PickRow defenseRow(NetBattle& b) {
    OpponentLine& o = b.opponent;
    return {o.defenseNumbers,
            o.defenseOperators,
            o.defenseShown,
            2 * kMaxDefenseNumbers,
            static_cast<int>(NetKind::DefenseOperator1),
            false,
            0};
}

bool isNumberPlace(const PickRow& row, int place) {
    return (place % 2 == 0) == row.numberFirst;
}

// The row's place for a pick kind, or -1 when the kind is not one of its picks.
int placeOf(const PickRow& row, std::int32_t kind) {
    // Compared before subtracting: a kind near INT_MIN would overflow the distance.
    if (kind < row.firstKind || kind >= row.firstKind + row.length) return -1;
    return kind - row.firstKind;
}

// Operator index (plus, times, minus, divide) to operator position (plus, minus, times, divide).
int operatorPosition(int index) {
    return operatorCodeForIndex(index) - kCodePlus;
}

int markOfOrder(int order) {
    return kFirstOperatorMark + 1 - order;
}

// The peer's order-th operator: later orders' marks are stale and go.
void markOperator(NetBattle& b, int order, int index) {
    const int mark = markOfOrder(order);
    for (std::int32_t& m : b.peer.peerOperatorMark) {
        if (m != 0 && m <= mark) m = 0;
    }
    b.peer.peerOperatorMark[operatorPosition(index)] = mark;
}

void unmarkOrder(NetBattle& b, int order) {
    for (std::int32_t& m : b.peer.peerOperatorMark) {
        if (m == markOfOrder(order)) m = 0;
    }
}

void receivePick(NetBattle& b, const PickRow& row, int place, int value) {
    const bool number = isNumberPlace(row, place);
    if (number ? !isCardValue(value) : !isOperatorIndex(value)) return;
    if (place > 0 && row.shown[place - 1] != 1) return;  // a pick before the one it follows
    const int slot = place / 2;
    // On the board first, then said.
    row.shown[place] = 1;
    if (number) {
        row.numbers[slot] = value;
        b.peer.peerPickedNumberCount = slot + 1;
        b.cues.number(value);
    } else {
        row.operators[slot] = value;
        markOperator(b, slot + 1, value);
        b.cues.voiceWait(voice::FirstOperator + value);
    }
}

// PickUndone: the pick at place and every later one leave the row, the count
// of numbers and the operator marks.
void takeBackPicks(NetBattle& b, const PickRow& row, int from) {
    int numbersKept = 0;
    for (int place = 0; place < row.length; ++place) {
        const bool number = isNumberPlace(row, place);
        const int slot = place / 2;
        if (place < from) {
            if (number) ++numbersKept;
            continue;
        }
        if (number) {
            row.numbers[slot] = row.emptyNumber;
        } else {
            row.operators[slot] = 0;
            unmarkOrder(b, slot + 1);
        }
        row.shown[place] = 0;
    }
    b.peer.peerPickedNumberCount = std::min(b.peer.peerPickedNumberCount, numbersKept);
}

// The handling common to both rows' picks and undos; false for other kinds.
bool receiveRowMessage(NetBattle& b, const PickRow& row, const NetMessage& m) {
    const int place = placeOf(row, static_cast<int>(m.kind));
    if (place >= 0) {
        receivePick(b, row, place, m.value);
        return true;
    }
    if (m.kind != NetKind::PickUndone) return false;
    const int from = placeOf(row, m.value);
    if (from >= 0) takeBackPicks(b, row, from);
    return true;
}

// DefenseResult and AttackResult: the peer's used numbers leave its hand, its
// marked operators lose a use, and the value is read out.
void receiveResult(NetBattle& b, std::int32_t value) {
    OpponentLine& o = b.opponent;
    o.handCount = std::max(o.handCount - b.peer.peerPickedNumberCount, 0);
    b.peer.peerPickedNumberCount = 0;
    for (int j = 0; j < kOperatorCount; ++j) {
        if (b.peer.peerOperatorMark[j] != 0)
            b.peer.peerOperatorStock[j] = std::max(b.peer.peerOperatorStock[j] - 1, 0);
    }
    announceValue(b, value);
}

void receiveCardDrawn(NetBattle& b, std::int32_t position) {
    if (position < 0 || position >= kOperatorCount) return;
    b.peer.peerOperatorStock[position] = std::max(b.peer.peerOperatorStock[position] - 1, 0);
    b.opponent.handCount = std::min(b.opponent.handCount + 1, kHandLimit);
}

}  // namespace

void receiveDefenseMessage(NetBattle& b, const NetMessage& m) {
    if (receiveRowMessage(b, defenseRow(b), m)) return;
    switch (m.kind) {
        case NetKind::DefensePass:
            b.rules.opponentDefendedEmpty = 1;
            b.peer.arrivedResultKind = static_cast<int>(NetKind::DefenseResult);
            break;
        case NetKind::DefenseResult:
            b.rules.damageToOpponent = m.value;
            // Its value is on the board from here on, then read out.
            b.rules.battlePhase = PhaseAnnounceOpponentDefense;
            receiveResult(b, m.value);
            b.peer.arrivedResultKind = static_cast<int>(NetKind::DefenseResult);
            break;
        case NetKind::CardDrawn:
            receiveCardDrawn(b, m.value);
            break;
        default:
            break;  // not this phase's: consumed all the same
    }
}

void receiveAttackMessage(NetBattle& b, const NetMessage& m) {
    if (receiveRowMessage(b, attackRow(b), m)) return;
    switch (m.kind) {
        case NetKind::AttackEmpty:
            b.opponent.attackResult = m.value;
            b.peer.arrivedResultKind = static_cast<int>(NetKind::AttackResult);
            break;
        case NetKind::AttackResult:
            b.opponent.attackResult = m.value;
            opponentAttackKnown(b);  // on the board from here on, then read out
            receiveResult(b, m.value);
            b.peer.arrivedResultKind = static_cast<int>(NetKind::AttackResult);
            break;
        case NetKind::CardDrawn:
            receiveCardDrawn(b, m.value);
            break;
        case NetKind::RecoverMode:
            b.rules.opponentRecovering = m.value != 0 ? 1 : 0;
            break;
        default:
            break;  // not this phase's: consumed all the same
    }
}
