/*
 * Draws the small やめる button and the "やめる？" panel and reads this frame's answer to it. Every check
 * uses the shared input state: a box lights while the mouse is over it, but counts as pressed only
 * where this frame's left press went down. Each draw restores the font size it found, so the
 * caller's text size is unchanged. readLeaveAnswer takes Escape first, then はい, then いいえ, then a
 * right click.
 */
#include "battle_view/leave_dialog.h"

#include "core/input.h"
#include "kit/kit.h"

namespace {

constexpr kit::Colour kPanelEdge = kit::colour(255, 220, 120);
constexpr kit::Colour kPanel = kit::colour(30, 24, 60);
constexpr kit::Colour kAnswer = kit::colour(70, 60, 130);
constexpr kit::Colour kAnswerLit = kit::colour(120, 100, 200);
constexpr kit::Colour kCream = kit::colour(255, 245, 200);
constexpr int kQuestionSize = 40;
constexpr int kWhereSize = 22;
constexpr int kAnswerSize = 32;
constexpr int kButtonSize = 22;

// Whether the mouse is now inside the box centred at (cx, cy); used only to light a box, never to
// answer.
bool over(int cx, int cy, int halfW, int halfH) {
    return hitBox(cx, cy, halfW, halfH, input.mouseX, input.mouseY);
}

// Whether this frame's left press went down inside the box.
bool pressedIn(int cx, int cy, int halfW, int halfH) {
    int x = 0;
    int y = 0;
    return leftPressAt(x, y) && hitBox(cx, cy, halfW, halfH, x, y);
}

// A box with its word centred in it; the font is monospaced, a full-width
// character as wide as the size.
void drawButtonBox(int cx, int cy, int halfW, int halfH, const char* word, int chars, int size,
                   bool lit) {
    // A 2-pixel edge, drawn first and then covered by the face.
    kit::fillRect(cx - halfW - 2, cy - halfH - 2, cx + halfW + 2, cy + halfH + 2, kPanelEdge, 255);
    kit::fillRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH, lit ? kAnswerLit : kAnswer, 255);
    kit::setFontSize(size);
    // For example, やめる (3 characters at size 22) is 66 wide, so it starts 33 left of the centre.
    kit::drawText(cx - chars * size / 2, cy - size / 2, word, kCream);
}

}  // namespace

bool leaveButtonHovered() {
    return over(kLeaveButtonX, kLeaveButtonY, kLeaveButtonHalfW, kLeaveButtonHalfH);
}

bool leaveButtonPressed() {
    return pressedIn(kLeaveButtonX, kLeaveButtonY, kLeaveButtonHalfW, kLeaveButtonHalfH);
}

void drawLeaveButton() {
    // drawButtonBox sets its own font size, so the caller's size is saved here and restored after.
    const int sizeBelow = kit::fontSize();
    drawButtonBox(kLeaveButtonX, kLeaveButtonY, kLeaveButtonHalfW, kLeaveButtonHalfH, "やめる", 3,
                  kButtonSize, leaveButtonHovered());
    kit::setFontSize(sizeBelow);
}

void drawLeaveQuestion() {
    const int sizeBelow = kit::fontSize();
    kit::fillRect(kLeavePanelLeft - 4, kLeavePanelTop - 4, kLeavePanelRight + 4,
                  kLeavePanelBottom + 4, kPanelEdge, 255);
    kit::fillRect(kLeavePanelLeft, kLeavePanelTop, kLeavePanelRight, kLeavePanelBottom, kPanel,
                  255);
    const int middle = (kLeavePanelLeft + kLeavePanelRight) / 2;
    kit::setFontSize(kQuestionSize);
    // The panel's middle is (190 + 610) / 2 = 400; four characters at 40 are 160 wide, so the
    // question starts at x 320.
    kit::drawText(middle - 4 * kQuestionSize / 2, kLeavePanelTop + 20, kLeaveQuestion, kCream);
    kit::setFontSize(kWhereSize);
    // Eleven characters at 22 are 242 wide; the start is shifted right by a quarter size, giving
    // 400 − 121 + 5 = 284.
    kit::drawText(middle - 11 * kWhereSize / 2 + kWhereSize / 4, kLeavePanelTop + 72, kLeaveWhere,
                  kCream);
    drawButtonBox(kLeaveYesX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH, kLeaveYesText, 2,
                  kAnswerSize,
                  over(kLeaveYesX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH));
    drawButtonBox(kLeaveNoX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH, kLeaveNoText, 3,
                  kAnswerSize,
                  over(kLeaveNoX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH));
    kit::setFontSize(sizeBelow);
}

LeaveAnswer readLeaveAnswer(bool escapePressed) {
    // Escape comes first, so it wins even if this frame's press also landed on はい.
    if (escapePressed) return LeaveAnswer::Stay;
    if (pressedIn(kLeaveYesX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH))
        return LeaveAnswer::Leave;
    if (pressedIn(kLeaveNoX, kLeaveAnswerY, kLeaveAnswerHalfW, kLeaveAnswerHalfH))
        return LeaveAnswer::Stay;
    // A right click anywhere, not just on いいえ, keeps the player in the game.
    if (rightClicked()) return LeaveAnswer::Stay;
    // None keeps the question open for another frame.
    return LeaveAnswer::None;
}
