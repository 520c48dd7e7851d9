// The promises of kit/kit.h, checked against both kits: kit_contract.cpp is
// compiled into the SDL kit's tests and into the unit tests (headless kit).
// Where the two cannot be driven alike, each kit's tests supply these adapters.
#pragma once

#include <string>
#include <vector>

namespace kit_contract {

// A fresh, initialised kit for one test; and its end.
void startKit();
void stopKit();

// true when nothing has been drawn since the last clearScreen.
bool nothingDrawn();

enum class Tap {
    Left,
    Right,
    Escape,
    Space,
    F1,
};
// A press and its release, both arriving before the next processMessages.
void queueTap(Tap tap);
// What the player types into the next number entry: each answer, then Enter.
void queueEntryAnswers(const std::vector<int>& answers);
// Keys for the entries, in order: digits and '.' typed, '\b' Backspace,
// '\n' Enter, '\x1b' Escape.
void queueEntryKeys(const std::string& keys);
// The player closes the window.
void queueClose();

}  // namespace kit_contract
