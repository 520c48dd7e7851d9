// One-line hints where the battle waits for the player with nothing else
// saying what it waits for.
#pragma once

#include "battle/battle_core.h"

// What the hints say.
constexpr const char* kHintDrawMode = "記号を クリック：1回ぶん つかって 1まい ひく";
constexpr const char* kHintFullHand = "てふだが 7まい：もう ひけない（右クリックで もどる）";
constexpr const char* kHintNoAttack = "こうげきは 0：0から けいさん（ひくと かいふく）";
constexpr const char* kHintDefense = "きみの ばん！ぼうぎょ：きごうと カードで こたえよう";
constexpr const char* kHintAttack = "カードと きごうで しきを つくって「決 定」";
constexpr const char* kHintEmptyHandAttack = "てふだが ない：ドローで ひくか「決 定」で パス";
constexpr const char* kHintEmptyHandDefense = "てふだが ない：「決 定」で パスすると 2まい ひける";
constexpr const char* kHintNumberAfterOperator = "きごうの あとに カードを おいてから「決 定」";

// The hint this frame calls for, or nullptr.
const char* battleHint(const BattleCore& b);

// The hint, in a line of its own between the two expression lines.
void drawBattleHint(const BattleCore& b);
