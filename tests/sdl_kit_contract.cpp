// The SDL kit's side of the kit contract (kit_contract.cpp): input arrives
// as events in SDL's queue, and drawing is read back from the canvas.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "kit/sdl/internal.h"
#include "tests/kit_contract.h"

namespace kit_contract {

namespace {
// SDL_PushEvent returns 1 when the event is queued. A failed ASSERT here returns only from push,
// so the helper that called it goes on pushing the rest of its events.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The state follows from the type. Any type other than SDL_KEYDOWN is marked SDL_RELEASED, so a
// keyEvent(SDL_KEYUP, ...) reads as a release.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    return e;
}
}  // namespace

void startKit() {
    ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
}
void stopKit() {
    kit::shutdown();
}

// Pixels are read as ARGB8888 and the alpha byte is masked off, so only colour decides. A failed
// read records a test failure and returns false, which the caller sees as "something drawn".
bool nothingDrawn() {
    // clearScreen clears to black; any drawing of the contract's picture is not.
    std::vector<Uint32> px(kit::kScreenWidth * kit::kScreenHeight);
    if (SDL_RenderReadPixels(kit::sdl::renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                             kit::kScreenWidth * 4) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return false;
    }
    for (Uint32 p : px) {
        if ((p & 0xFFFFFF) != 0) return false;
    }
    return true;
}

// Mouse taps queue a button-down and then a button-up, with no position set. Keyboard taps do the
// same with key events. Any tap that is not Left, Right, Escape or Space falls through both
// conditionals to F1.
void queueTap(Tap tap) {
    if (tap == Tap::Left || tap == Tap::Right) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = tap == Tap::Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            push(e);
        }
        return;
    }
    const SDL_Keycode key = tap == Tap::Escape  ? SDLK_ESCAPE
                            : tap == Tap::Space ? SDLK_SPACE
                                                : SDLK_F1;
    const SDL_Scancode code = tap == Tap::Escape  ? SDL_SCANCODE_ESCAPE
                              : tap == Tap::Space ? SDL_SCANCODE_SPACE
                                                  : SDL_SCANCODE_F1;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) push(keyEvent(type, key, code));
}

// Each answer is queued as its decimal text followed by a Return press. For example, 42 becomes
// the text "42" and then Return. SDL_strlcpy cuts the digits to fit the event's text buffer.
void queueEntryAnswers(const std::vector<int>& answers) {
    for (int value : answers) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, std::to_string(value).c_str(), sizeof text.text.text);
        push(text);
        push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    }
}

// Backspace, newline and escape become single key-down events with no key-up. Every other
// character becomes a one-character text event; the zeroed event leaves text[1] as the terminator.
void queueEntryKeys(const std::string& keys) {
    for (char c : keys) {
        if (c == '\b') {
            push(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
        } else if (c == '\n') {
            push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
        } else if (c == '\x1b') {
            push(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
        } else {
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            text.text.text[0] = c;
            push(text);
        }
    }
}

// The same event SDL delivers when the window is closed or a quit is requested.
void queueClose() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

}  // namespace kit_contract
