#include "core/input.h"

#include "core/game_globals.h"
#include "kit/kit.h"

namespace {

// Presses kept beyond these are dropped, the oldest first: nobody clicks this
// far ahead of a game that is standing still.
constexpr std::size_t kPendingPresses = 16;

// The other button, pressed while the same frame was on the screen as this
// frame's press: both act in this frame (button 0: none).
struct AlsoPressed {
    int button = 0;
    int x = 0, y = 0;
};
AlsoPressed also;

// The other button's press, only beside a press of this frame (a reset of the
// snapshot leaves none).
int alsoButton() {
    return input.clickButton != 0 ? also.button : 0;
}

void takePress() {
    for (const kit::PointerEvent& e : kit::takePointerEvents()) {
        if (!e.down) continue;
        if (input.pending.size() >= kPendingPresses) input.pending.erase(input.pending.begin());
        input.pending.push_back({e.button, e.x, e.y, e.frame});
    }
    input.clickButton = 0;
    also = {};
    long long madeIn = 0;
    while (!input.pending.empty()) {
        const PendingPress p = input.pending.front();
        input.pending.erase(input.pending.begin());
        if (p.frame < input.screenSince) continue;  // made before this screen showed
        input.clickButton = p.button;
        input.clickX = p.x;
        input.clickY = p.y;
        madeIn = p.frame;
        break;
    }
    // The other button pressed while the same frame was on the screen acts
    // with it, as both buttons pressed at once always did; a second press of
    // the same button waits for the next frame.
    if (input.clickButton != 0 && !input.pending.empty()) {
        const PendingPress& q = input.pending.front();
        if (q.frame == madeIn && q.button != input.clickButton) {
            also = {q.button, q.x, q.y};
            input.pending.erase(input.pending.begin());
        }
    }
}

}  // namespace

void takeFrameInput() {
    takePress();
    input.frameTaken = true;
}

void refreshInput() {
    if (!input.frameTaken) takePress();
    input.frameTaken = false;
    if (input.clickButton != 0) {
        input.mouseX = input.clickX;
        input.mouseY = input.clickY;
    } else {
        kit::mousePosition(input.mouseX, input.mouseY);
    }
}

void screenChanged() {
    // This frame's present still shows the old screen; the next one the new.
    input.screenSince = kit::presentedFrames() + 2;
    input.pending.clear();
}

bool leftClicked() {
    return input.clickButton == kit::kMouseLeft || alsoButton() == kit::kMouseLeft;
}
bool rightClicked() {
    return input.clickButton == kit::kMouseRight || alsoButton() == kit::kMouseRight;
}

bool hitBox(int cx, int cy, int halfW, int halfH, int x, int y) {
    return cx - halfW < x && x < cx + halfW && cy - halfH < y && y < cy + halfH;
}

bool hit256x64(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 128, 32, x, y);
}
bool hit300x64(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 150, 32, x, y);
}
bool hit150x64(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 75, 32, x, y);
}
bool hit100x150(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 50, 75, x, y);
}
bool hit50x50(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 25, 25, x, y);
}
bool hit50x100(int cx, int cy, int x, int y) {
    return hitBox(cx, cy, 25, 50, x, y);
}

bool leftPressAt(int& x, int& y) {
    if (input.clickButton == kit::kMouseLeft) {
        x = input.clickX;
        y = input.clickY;
        return true;
    }
    if (alsoButton() != kit::kMouseLeft) return false;
    x = also.x;
    y = also.y;
    return true;
}
