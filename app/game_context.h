// The record the whole run lives in: the front end's record, then the two
// battle records. Created by the entry function; the dispatcher hands each
// part the record it works on.
#pragma once

#include "battle/com_battle.h"
#include "net/hotseat.h"
#include "net/net_battle.h"
#include "scenes/front_end.h"
#include "scenes/help.h"

// What a battle frame's drawing started from: the drawing steps the
// animations, so a stage mid-update draws the frame again from these.
struct BattleStill {
    BattleAnims anims;
    EffectStrips strips;
    // The phase the frame began in: the announcement its clips read, when
    // the rules' step has already moved on by the time they play.
    BattlePhase phase = PhaseStart;
};

struct GameContext {
    FrontEnd frontEnd;
    ComBattle com;
    NetBattle net;
    HotseatBattle hotseat;
    HelpOverlay help;
    BattleStill still;
    // やめる？ is up over the battle.
    bool leaveAsked = false;
    // Escape this frame: down now, and newly (a held key acts once).
    bool escapePressed = false;
    bool escapeWasDown = false;
    // Clips of this frame's announcement begun so far (the board shows what they read).
    int clipsBegun = 0;
};
