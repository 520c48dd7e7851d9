// The battle against another player (scene 10): the turn machine of the
// computer battle with the peer's messages in the computer's place. Every
// own pick, undo, switch, paid draw and result is sent as it happens; the
// peer's arrive in the two waiting phases, one per frame.
#pragma once

#include "battle/net_battle_record.h"
#include "battle/player_steps.h"
#include "net/message.h"
#include "net/net_session.h"

// ---- lifecycle ----------------------------------------------------------------

// Once at start-up: every field at its reset value, empty hand and pile.
void netBattleConstruct(NetBattle& b);
// Once at start-up, taking the pictures the computer battle has loaded: both
// battles show the same pictures, so one copy of each is held. The strips'
// frame counters stay the network battle's own.
void netBattleShareImages(NetBattle& b, const BattleImages& images, const EffectStrips& strips);
// Before every battle: every field back to its reset value, pictures kept.
// The deal and the portraits are drawn when the battle starts (its first
// frame), so a reset uses no random numbers.
void netBattleReset(NetBattle& b);
// On the result screen, every frame: the hand and the pile emptied and freed.
void netBattleReleaseDealt(NetBattle& b);
// One frame of the turn machine with what the player did, talking over s;
// then what the rules want said is played.
void netBattleUpdate(NetBattle& b, NetSession& s, const PlayerCommand& command);
// The peer has been awaited kPeerSilentFrames without a word: the screen
// says so, and a right click ends the match.
bool peerSilentTooLong(const NetBattle& b);

// ---- the peer's messages (one per frame, in the waiting phases) ------------------

// Phase 4: the peer's defence picks, pass, result and paid draws.
void receiveDefenseMessage(NetBattle& b, const NetMessage& m);
// Phase 7: the peer's attack picks, result, switch and paid draws.
void receiveAttackMessage(NetBattle& b, const NetMessage& m);

// ---- the own side's messages ----------------------------------------------------

// The kind of a pick message; order is 1-based.
NetKind pickMessageKind(PickKind pick, int order);
// Sends what the player did this frame, in order.
void sendPlayerActs(NetBattle& b, NetSession& s, const PlayerActs& acts);
