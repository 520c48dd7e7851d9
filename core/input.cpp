#include "core/input.h"

#include "core/game_globals.h"
#include "kit/kit.h"

void refreshInput() {
    kit::mousePosition(input.mouseX, input.mouseY);
    input.prevButtons = input.lastButtons;
}

namespace {
bool clickedWith(int bit) {
    input.lastButtons = kit::mouseButtons();
    return (input.lastButtons & bit) != 0 && input.lastButtons != input.prevButtons;
}
}  // namespace

bool leftClicked() {
    return clickedWith(kit::kMouseLeft);
}
bool rightClicked() {
    return clickedWith(kit::kMouseRight);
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
