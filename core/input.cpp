#include "core/input.h"

#include "core/game_globals.h"
#include "kit/kit.h"

namespace {

// Presses kept beyond these are dropped, the oldest first: nobody clicks this
// far ahead of a game that is standing still.
constexpr std::size_t kPendingPresses = 16;

void takePress() {
    for (const kit::PointerEvent& e : kit::takePointerEvents()) {
        if (!e.down) continue;
        if (input.pending.size() >= kPendingPresses) input.pending.erase(input.pending.begin());
        input.pending.push_back({e.button, e.x, e.y, e.frame});
    }
    input.clickButton = 0;
    while (!input.pending.empty()) {
        const PendingPress p = input.pending.front();
        input.pending.erase(input.pending.begin());
        if (p.frame < input.screenSince) continue;  // made before this screen showed
        input.clickButton = p.button;
        input.clickX = p.x;
        input.clickY = p.y;
        return;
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
    return input.clickButton == kit::kMouseLeft;
}
bool rightClicked() {
    return input.clickButton == kit::kMouseRight;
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
