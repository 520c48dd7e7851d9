// Network battles in one process: records driven frame by frame as the game
// runs them (the input prologue, the screen's one duty, the update), with the
// sounds and messages they make read back from the trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player_steps.h"
#include "battle/turn_steps.h"
#include "battle_view/battle_input.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "net/net_battle.h"
#include "tests/test_support.h"
#include "tests/turn_fixture.h"
#include "tests/unit_net_fixture.h"

namespace net_battle_test {

// The screen's places, as the computer battle's tests click them.
using turn_test::handCard;
using turn_test::kDecide;
using turn_test::kNowhere;
using turn_test::kRecover;
using turn_test::operatorButton;

// The peer's fields a message may change, in one list to compare.
inline std::vector<long long> mirrorSnapshot(const NetBattle& b) {
    std::vector<long long> v;
    const OpponentLine& o = b.opponent;
    for (int x : o.attackNumbers) v.push_back(x);
    for (int x : o.attackOperators) v.push_back(x);
    for (int x : o.attackShown) v.push_back(x);
    for (int x : o.defenseNumbers) v.push_back(x);
    for (int x : o.defenseOperators) v.push_back(x);
    for (int x : o.defenseShown) v.push_back(x);
    v.insert(v.end(), {o.handCount, o.attackResult, o.shownResult});
    const PeerMirror& p = b.peer;
    v.insert(v.end(), {p.arrivedResultKind, p.peerPickedNumberCount, p.lastDrawOperator});
    for (int j = 0; j < kOperatorCount; ++j) {
        v.insert(v.end(), {p.peerOperatorStock[j], p.peerOperatorMark[j], p.peerRefillPending[j]});
    }
    const BattleRules& r = b.rules;
    v.insert(v.end(), {r.battlePhase, r.opponentHp, r.damageToOpponent, r.opponentDefendedEmpty,
                       r.opponentRecovering, r.opponentRecoverUses});
    return v;
}

class NetBattleTest : public NetSessionTest {
  protected:
    void SetUp() override {
        NetSessionTest::SetUp();
        kit::headless::resetAll();
        input = InputSnapshot{};
        useEditedDeck = 0;
        for (NetBattle* b : {&hostBattle, &guestBattle}) {
            netBattleConstruct(*b);
            netBattleReset(*b);
        }
        kit::headless::setMouse(kNowhere.x, kNowhere.y);
    }
    void TearDown() override {
        netBattleReleaseDealt(hostBattle);
        netBattleReleaseDealt(guestBattle);
        kit::headless::resetAll();
        NetSessionTest::TearDown();
    }

    // One frame of one game: this game's buttons, the input prologue, the
    // banner the screen would let pass at once, then the turn machine.
    void frame(NetBattle& b, NetSession& s, int buttons = 0) {
        kit::netPoll();
        kit::headless::setButtons(buttons);
        refreshInput();
        b.anims.bannerAnim.opponentBannerActive = 0;
        netBattleUpdate(b, s, frameCommand(b));
    }
    // Both games one frame each, the host first.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            kit::netPoll();
            frame(hostBattle, host);
            frame(guestBattle, guest);
        }
    }
    void click(NetBattle& b, NetSession& s, ScreenPoint p, int button = kit::kMouseLeft) {
        kit::headless::setMouse(p.x, p.y);
        frame(b, s, button);
        kit::headless::setMouse(kNowhere.x, kNowhere.y);
        frame(b, s, 0);  // released on the next frame (both frames run the machine)
    }
    // Frames of both games until done() holds; false when it never does.
    template <class Done>
    bool runUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }

    // The sounds traced since mark: "v9" a voice, "n13" a spoken number, "e2" an effect.
    std::vector<std::string> soundsSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < trace.size(); ++i) {
            const std::string e = jsonText(trace[i], "e");
            if (e == "voice") out.push_back("v" + std::to_string(jsonInt(trace[i], "clip")));
            if (e == "say") out.push_back("n" + std::to_string(jsonInt(trace[i], "n")));
            if (e == "effect") out.push_back("e" + std::to_string(jsonInt(trace[i], "id")));
        }
        return out;
    }
    // The messages sent since mark, as "kind:value".
    std::vector<std::string> sentSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < trace.size(); ++i) {
            if (jsonText(trace[i], "e") != "send") continue;
            out.push_back(std::to_string(jsonInt(trace[i], "kind")) + ":" +
                          std::to_string(jsonInt(trace[i], "value")));
        }
        return out;
    }

    NetBattle hostBattle;
    NetBattle guestBattle;
};

}  // namespace net_battle_test
