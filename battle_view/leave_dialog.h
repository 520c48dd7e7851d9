// Leaving a battle asks first: Escape, the やめる button in the battle's
// corner, or a right click on the hand-over screen opens "やめる？" with はい
// and いいえ, which the mouse and a finger answer as well as the keys.
#pragma once

// The small やめる button of every battle screen, under the opponent's
// portrait on the right, where the battle places nothing: its centre and half
// sizes. The "？" of a screen without a keyboard stands beside it (the top
// right corner, its place elsewhere, is the portrait's in a battle).
constexpr int kLeaveButtonX = 676, kLeaveButtonY = 150;
constexpr int kBattleHelpButtonX = 774, kBattleHelpButtonY = 150;
constexpr int kHelpButtonX = 774, kHelpButtonY = 26;
constexpr int kLeaveButtonHalfW = 34, kLeaveButtonHalfH = 16;
// The question's panel and the centres of its two answers.
constexpr int kLeavePanelLeft = 190, kLeavePanelTop = 190, kLeavePanelRight = 610,
              kLeavePanelBottom = 380;
constexpr int kLeaveYesX = 300, kLeaveNoX = 500, kLeaveAnswerY = 330;
constexpr int kLeaveAnswerHalfW = 70, kLeaveAnswerHalfH = 30;

constexpr const char* kLeaveQuestion = "やめる？";
constexpr const char* kLeaveWhere = "タイトルに もどります";
constexpr const char* kLeaveYesText = "はい";
constexpr const char* kLeaveNoText = "いいえ";

enum class LeaveAnswer { None, Stay, Leave };

void drawLeaveButton();
bool leaveButtonHovered();
// Whether this frame's left press went down on the やめる button.
bool leaveButtonPressed();
void drawLeaveQuestion();
// This frame's answer: はい leaves; いいえ, a right click or the
// Escape press given stay.
LeaveAnswer readLeaveAnswer(bool escapePressed);
