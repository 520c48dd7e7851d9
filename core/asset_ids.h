// Names for the indices of the sound tables and the front end's pictures,
// and for the small codes the screens and battles pass around. The numbers
// are fixed: they index the tables filled from the asset manifest and they
// are what the trace records, so a name never changes its value.
//
// A "...Choices" constant is the argument of kit::random(n), which returns
// 0..n: FirstBattle + random(BattleChoices) is one of 3..13.
#pragma once

#include <cstdint>

// Music tracks, indices into musicTracks.
namespace track {
enum : int {
    Title = 0,
    Menu = 1,
    DeckEditor = 2,
    FirstBattle = 3,  // a battle plays FirstBattle + random(BattleChoices)
    Result = 14,      // the result screen, on through the ending roll
};
constexpr int BattleChoices = 10;
}  // namespace track

// Sound effects, indices into effects.
namespace effect {
enum : int {
    Confirm = 0,
    Back = 1,
    AttackLands = 2,
    Heal = 3,
    BattleDecided = 4,
};
}  // namespace effect

// Voice clips, indices into voiceClips.
namespace voice {
enum : int {
    FirstOperator = 0,  // by operator index: plus, times, minus, divide
    FirstOuch = 4,      // hit by a non-zero attack: FirstOuch + random(OuchChoices)
    Equals = 9,
    FirstCry = 10,       // after an attack's or a healing's value: FirstCry + random(CryChoices)
    FirstWinCheer = 13,  // result screen, win: FirstWinCheer + random(WinCheerChoices)
    BattleWon = 19,
    FirstLoseCheer = 20,  // result screen, loss: FirstLoseCheer + random(LoseCheerChoices)
    BattleLost = 23,
    YourTurn = 31,
    TurnOver = 32,
    Pinch = 33,  // the player's hit points are below 10
    Minus = 34,  // before the magnitude of a negative number
    OpponentsTurn = 35,
    Healed = 36,
    AttackNegative = 37,
    AttackZero = 38,
    FirstOpponentHealed = 39,  // FirstOpponentHealed + random(OpponentHealedChoices)
};
constexpr int OuchChoices = 4;
constexpr int CryChoices = 2;
constexpr int WinCheerChoices = 7;
constexpr int LoseCheerChoices = 10;
constexpr int OpponentHealedChoices = 1;
}  // namespace voice

// The front end's pictures, indices into FrontEnd::pictures.
namespace picture {
enum : int {
    TitleBackground = 0,
    MenuBackground = 1,
    DeckEditorBackground = 2,
    FirstBattleBackground = 3,  // Battle01..Battle05
    BattleBackgroundCount = 5,
    Win = 8,
    Lose = 9,
    Bubble = 10,
    Character = 11,  // the floating character
    Logo = 12,
    Count = 13,
};
}  // namespace picture

// The front end's buttons, indices into FrontEnd::buttonImages.
namespace button {
enum : int {
    Upper = 0,  // the menus' upper button
    Lower = 1,
    UpperLit = 2,  // hovered
    LowerLit = 3,
    Opponent = 4,  // the opponent buttons and the address boxes
    OpponentLit = 5,
    Count = 6,
};
}  // namespace button

// The six computer personalities, as chosen on the opponent screen.
enum OpponentKind : std::int32_t {
    OpponentNone = 0,
    OpponentPlain = 1,     // 一般
    OpponentReckless = 2,  // 特攻
    OpponentSturdy = 3,    // 強固
    OpponentPsychic = 4,   // 超能力
    OpponentClumsy = 5,    // 不器用
    OpponentDeft = 6,      // 器用
};

// The result screen's verdict (FrontEnd::resultKind); note the order differs
// from BattleOutcome (battle/battle_phase.h).
enum ResultKind : std::int32_t {
    ResultNone = 0,
    ResultWin = 1,
    ResultLose = 2,
};
