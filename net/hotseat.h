// Two players at one screen (scene 13): the network battle's turn machine
// twice, A's record as the HOST and B's as the GUEST, exchanging the same
// messages over an in-process connection pair. The acting record runs until
// it waits on the other player with nothing left to read; then the other one
// becomes the acting record behind a hand-over screen, and replays what its
// peer did as a network battle does.
#pragma once

#include <vector>

#include "battle/hotseat_record.h"
#include "battle/player_steps.h"
#include "net/message.h"
#include "net/net_session.h"

struct HotseatBattle {
    HotseatRecord rec;
    NetSession sessions[2];  // A's (the HOST) and B's, each on its end of the pair
};

// Once at start-up, as netBattleConstruct for both records.
void hotseatConstruct(HotseatBattle& h);
void hotseatShareImages(HotseatBattle& h, const BattleImages& images, const EffectStrips& strips);
// Before every battle: both records back to their reset values, first on
// the first move (A after the title; the players swap after もういちど), a
// fresh connection pair in place of the last one, and the hand-over screen
// up for the first player.
void hotseatReset(HotseatBattle& h, HotseatSide first = HotseatA);
// The side that moved second in the battle just played: the next battle's first.
HotseatSide hotseatNextFirst(const HotseatRecord& r);
// The other player's picks as they are to be replayed: a pick taken back by
// an undo, or replaced by a later pick of its place, goes with the undo, so
// the replay reads each pick that stood once. Other messages keep their order.
std::vector<NetMessage> replayedMessages(const std::vector<NetMessage>& sent);
// On the result screen, every frame: both hands and piles emptied and freed.
void hotseatReleaseDealt(HotseatBattle& h);
// One frame: the hand-over screen's click, or the acting record's frame
// with what the player did (found on the acting record's screen).
void hotseatUpdate(HotseatBattle& h, const PlayerCommand& command);
// The outcome from A's side (BattleOutcome).
std::int32_t hotseatOutcome(const HotseatRecord& r);
// Where the records' turn starts do not mirror each other, or empty.
std::string hotseatMirrorBreach(const HotseatRecord& r);
