// The hit-point change of a battle against the computer: every case of the
// table, the finishing sounds, the result, and the bar moving frame by frame.
#include <cstdlib>
#include <functional>

#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

// One row of the table below: the state before the change, the value the phase applies, and
// everything expected once the phase has been left.
struct HpCase {
    const char* name;
    BattlePhase phase;  // PhaseApplyAttack (or healing) or PhaseApplyOpponentAttack
    bool heal;
    // A negative value in a row that is not healing raises the target side's points instead of
    // lowering them, as the rows with -5, -10, -3 and -4 show.
    int playerHp, comHp, value;
    // Expected return of runWhileIn: seven frames per point moved, plus one when the change
    // decides the battle; for example 45 healed by 9 stops at 50, so 5 points give 35 frames plus
    // 1, which is 36.
    int frames;
    int endPlayerHp, endComHp;
    // Expected pixel change of each bar end, 14 pixels per point. The player's end moves down as
    // points fall and the computer's moves up, so the computer losing 3 points gives +42.
    int playerBarMove, comBarMove;
    // In these rows 1 goes with the player's points reaching 0 or 50, and 2 with the computer's
    // points reaching 50, 0 or -1; 0 leaves the battle undecided.
    int result;
    // Expected sound names in the order they are played, checked by expectSounds.
    std::vector<std::string> sounds;
};

// Columns: phase, healing, player's and computer's points before, value,
// frames, points after, bar moves, result, sounds. A change that decides the
// battle takes one frame more: the result is said in the frame after the last
// point, once that point has been on the screen.
// clang-format off
const HpCase kHpCases[] = {
    {"computer attacks 3", PhaseApplyOpponentAttack, false, 25, 25, 3, 21, 22, 25, -42, 0, 0,
     {"e2", "bv4..8", "bv32", "bv31"}},
    {"player attacks 3", PhaseApplyAttack, false, 25, 25, 3, 21, 25, 22, 0, 42, 0,
     {"e2", "bv32", "bv35"}},
    {"player attacks 0", PhaseApplyAttack, false, 25, 25, 0, 1, 25, 25, 0, 0, 0,
     {"v38", "bv32", "bv35"}},
    {"a negative attack lands the computer on 50", PhaseApplyAttack, false, 25, 45, -5, 36, 25, 50, 0, -70, 2,
     {"e3", "v39..40", "e4", "v19"}},
    {"an attack of -10 heals the computer too", PhaseApplyAttack, false, 25, 20, -10, 70, 25, 30, 0, -140, 0,
     {"e3", "v39..40", "bv32", "bv35"}},
    {"the computer can end at -1", PhaseApplyAttack, false, 25, 1, 5, 15, 25, -1, 0, 28, 2,
     {"e4", "v19"}},
    {"an attack ending on 0 finishes", PhaseApplyAttack, false, 25, 2, 2, 15, 25, 0, 0, 28, 2,
     {"e2", "e4", "v19"}},
    {"healing from 45 by 9 stops at 50", PhaseApplyAttack, true, 45, 25, 9, 36, 50, 25, 70, 0, 1,
     {"e4", "v23"}},
    {"healing a negative amount", PhaseApplyAttack, true, 25, 25, -2, 14, 23, 25, -28, 0, 0,
     {"e3", "v36", "bv32", "bv35"}},
    {"the computer heals 7", PhaseApplyOpponentAttack, true, 25, 10, 7, 49, 25, 17, 0, -98, 0,
     {"e3", "v39..40", "bv32", "bv31"}},
    {"a negative attack pushes the player to 50", PhaseApplyOpponentAttack, false, 48, 25, -3, 15, 50, 25, 28, 0, 1,
     {"e4", "v23"}},
    {"a negative attack heals the player", PhaseApplyOpponentAttack, false, 20, 25, -4, 28, 24, 25, 56, 0, 0,
     {"e3", "v36", "bv32", "bv31"}},
    {"the player drops below 10", PhaseApplyOpponentAttack, false, 12, 25, 4, 28, 8, 25, -56, 0, 0,
     {"e2", "bv4..8", "v33", "bv32", "bv31"}},
    {"the player stops at 0", PhaseApplyOpponentAttack, false, 3, 25, 5, 22, 0, 25, -42, 0, 1,
     {"v33", "e4", "v23"}},
    {"the player's points are judged first", PhaseApplyOpponentAttack, false, 1, 50, 1, 8, 0, 50, -14, 0, 1,
     {"e2", "bv4..8", "v33", "e4", "v23"}},
};
// clang-format on

TEST_F(TurnMachine, HitPointChangeTable) {
    // Each row reseeds and begins a new battle, so no row sees the state another row left behind.
    for (const HpCase& c : kHpCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(31u);
        begin(3);
        b.rules.playerHp = c.playerHp;
        b.rules.opponentHp = c.comHp;
        // The bar ends are derived from the points so that bars and points agree before the
        // change: 100 plus 14 per player point and 700 minus 14 per computer point, which gives
        // 450 and 350 at 25 points.
        b.anims.hpBar.playerBarEnd = 100 + 14 * c.playerHp;
        b.anims.hpBar.opponentBarEnd = 700 - 14 * c.comHp;
        const int playerBar = b.anims.hpBar.playerBarEnd, comBar = b.anims.hpBar.opponentBarEnd;
        const int comCards = b.opponent.handCount;
        b.rules.battlePhase = c.phase;
        // The two branches load the value into the fields each phase reads. One branch sets
        // recoverMode and damageToOpponent. The other gives the turn to the computer and sets
        // opponentRecovering and damageToPlayer.
        if (c.phase == 6) {
            b.rules.recoverMode = c.heal ? 1 : 0;
            b.rules.damageToOpponent = c.value;
        } else {
            b.rules.playerTurn = 0;
            b.rules.opponentRecovering = c.heal ? 1 : 0;
            b.rules.damageToPlayer = c.value;
        }
        // Sounds and trace lines are read from this mark on, so only those of this change are
        // compared.
        const std::size_t mark = trace.size();
        EXPECT_EQ(runWhileIn(c.phase), c.frames);
        EXPECT_EQ(b.rules.playerHp, c.endPlayerHp);
        EXPECT_EQ(b.rules.opponentHp, c.endComHp);
        EXPECT_EQ(b.anims.hpBar.playerBarEnd, playerBar + c.playerBarMove);
        EXPECT_EQ(b.anims.hpBar.opponentBarEnd, comBar + c.comBarMove);
        EXPECT_EQ(b.rules.battleResult, c.result);
        expectSounds(soundsSince(mark), c.sounds);
        // One trace line per point, carrying both sides' points.
        const auto hp = events("hp", mark);
        // One hp line per point moved on either side; in "the computer can end at -1" the change
        // from 1 to -1 gives 2 lines.
        EXPECT_EQ(static_cast<int>(hp.size()),
                  std::abs(c.endPlayerHp - c.playerHp) + std::abs(c.endComHp - c.comHp));
        if (!hp.empty()) {
            EXPECT_EQ(jsonInt(hp.back(), "player"), c.endPlayerHp);
            EXPECT_EQ(jsonInt(hp.back(), "opponent"), c.endComHp);
        }
        if (!c.heal) {
            EXPECT_EQ(c.phase == 6 ? b.opponentHitFlag : b.playerHitFlag, c.value >= 0 ? 1 : 0)
                << "the side hit shakes; a side whose points go up is not hit";
        }
        // An undecided healing counts one use of healing for the side that healed. When the player
        // heals, the computer's hand grows by 2 at once; when the computer heals, the player gets
        // a pendingDraw of 2.
        if (c.heal && c.result == 0) {
            EXPECT_EQ(c.phase == 6 ? b.rules.playerRecoverUses : b.rules.opponentRecoverUses, 1);
            if (c.phase == 6) {
                EXPECT_EQ(b.opponent.handCount, comCards + 2);
            } else {
                EXPECT_EQ(b.rules.pendingDraw, 2);
            }
        }
        // Only undecided changes move on to the next phase; the phase reached depends on which
        // side applied the value.
        if (c.result == 0) {
            EXPECT_EQ(b.rules.battlePhase,
                      c.phase == PhaseApplyAttack ? PhaseOpponentAttacks : PhaseEndOpponentTurn);
        }
    }
}

// The first row of the table, followed frame by frame.
TEST_F(TurnMachine, TwentyFiveToTwentyTwoMovesTheBarTwoPixelsAFrame) {
    NUMCARD_SEED(32u);
    begin(3);
    b.rules.battlePhase = PhaseApplyOpponentAttack;
    b.rules.playerTurn = 0;
    b.rules.damageToPlayer = 3;
    // Index 0 holds the values before the first frame, so 21 frames fill 22 entries.
    std::vector<int> bar{b.anims.hpBar.playerBarEnd}, hp{b.rules.playerHp};
    while (b.rules.battlePhase == PhaseApplyOpponentAttack) {
        frame();
        bar.push_back(b.anims.hpBar.playerBarEnd);
        hp.push_back(b.rules.playerHp);
    }
    ASSERT_EQ(bar.size(), 22u) << "21 frames";
    for (std::size_t f = 0; f < bar.size(); ++f) {
        // The bar moves 2 pixels a frame and a point is 14 pixels, so the points drop once every 7
        // frames: 24 at frame 7 and 22 at frame 21, where the bar stands at 408.
        EXPECT_EQ(bar[f], 450 - 2 * static_cast<int>(f)) << "frame " << f;
        EXPECT_EQ(hp[f], 25 - static_cast<int>(f) / 7) << "frame " << f;
    }
    // Both animation counters are back at 0 once the phase has been left.
    EXPECT_EQ(b.rules.hpAnimApplied, 0);
    EXPECT_EQ(b.rules.hpAnimFrame, 0);
}

}  // namespace
