// The modal entries: the last frame stays on screen with a small field over
// it; digits are typed (through SDL text input, so any keyboard layout
// works) and the keys act as kit/common/entry.cpp lays down. numberEntry takes
// Enter on a value within range; digitEntry also ends on ".", on Backspace
// in an empty field and on a right click or Escape.
//
// Of the seventeen entry colours this kit uses three: 0 the typed digits,
// 1 the caret, 2 the field's frame. The field's own background is white, or
// black when the digits are light, so the field is always readable; offered
// digits sit on a marked background until the first key.
#include "kit/common/entry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "kit/sdl/internal.h"

namespace kit {
namespace {

constexpr int kColourCount = 17;
constexpr int kTextSlot = 0, kCaretSlot = 1, kFrameSlot = 2;
constexpr int kPad = 6;
constexpr int kBlinkFrames = 30;

struct EntryState {
    Colour colours[kColourCount] = {0x000000, 0x000000, 0x808080};
    SDL_Texture* snapshot = nullptr;  // the frame the field is drawn over
    bool typing = false;              // SDL text input is on for the entries
    std::string typedAhead;           // typed after the key that ended the last entry
};
EntryState gEntry;

int digitsOf(int value) {
    int digits = 1;
    for (long long v = std::abs(static_cast<long long>(value)); v >= 10; v /= 10) ++digits;
    return digits;
}

bool light(Colour c) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return r * 299 + g * 587 + b * 114 > 140 * 1000;
}

// Copies the canvas aside so every frame of the entry starts from it.
bool takeSnapshot() {
    SDL_Renderer* r = sdl::renderer();
    if (gEntry.snapshot == nullptr) {
        gEntry.snapshot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kScreenWidth, kScreenHeight);
        if (gEntry.snapshot == nullptr) return false;
        SDL_SetTextureBlendMode(gEntry.snapshot, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(r, gEntry.snapshot);
    SDL_RenderCopy(r, sdl::canvas(), nullptr, nullptr);
    SDL_SetRenderTarget(r, sdl::canvas());
    return true;
}

void restoreSnapshot() {
    if (gEntry.snapshot != nullptr) {
        SDL_RenderCopy(sdl::renderer(), gEntry.snapshot, nullptr, nullptr);
    }
}

struct Field {
    int x, y, w, h;
    Colour text, caret, frame, background, marked;
};

Field layField(int x, int y, int maxDigits) {
    Field f{x - kPad,
            y - kPad,
            0,
            0,
            gEntry.colours[kTextSlot],
            gEntry.colours[kCaretSlot],
            gEntry.colours[kFrameSlot],
            0,
            0};
    f.background = light(f.text) ? 0x000000 : 0xFFFFFF;
    f.marked = light(f.text) ? 0x2050A0 : 0xA8D0FF;
    if (f.caret == f.background) f.caret = f.text;
    if (f.frame == f.background) f.frame = f.text;
    int digitW = fontSize() / 2, lineH = fontSize();
    if (TTF_Font* font = sdl::currentFont()) {
        TTF_SizeUTF8(font, "0", &digitW, nullptr);
        lineH = TTF_FontHeight(font);
    }
    // Room for one digit more than can be typed, so the caret never touches the frame.
    f.w = digitW * (maxDigits + 1) + 2 * kPad;
    f.h = lineH + 2 * kPad;
    return f;
}

void drawField(const Field& f, const EntryField& field) {
    SDL_Renderer* r = sdl::renderer();
    const SDL_Rect box{f.x, f.y, f.w, f.h};
    sdl::setDrawColour(f.background);
    SDL_RenderFillRect(r, &box);
    sdl::setDrawColour(f.frame);
    SDL_RenderDrawRect(r, &box);
    const SDL_Rect inner{f.x + 1, f.y + 1, f.w - 2, f.h - 2};
    SDL_RenderDrawRect(r, &inner);
    int w = 0, h = 0;
    if (SDL_Texture* t = sdl::textTexture(field.text, fontSize(), f.text, w, h)) {
        const SDL_Rect dst{f.x + kPad, f.y + kPad, w, h};
        if (field.offered) {
            sdl::setDrawColour(f.marked);
            SDL_RenderFillRect(r, &dst);
        }
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_RenderCopy(r, t, nullptr, &dst);
    }
    if ((presentedFrames() / kBlinkFrames) % 2 == 0) {
        const SDL_Rect caret{f.x + kPad + w + 1, f.y + kPad + 2, 2, f.h - 2 * kPad - 4};
        sdl::setDrawColour(f.caret);
        SDL_RenderFillRect(r, &caret);
    }
}

// The keys of one SDL event; true once the field ends, with end set. Typed
// text after the key that ended the field is kept for the next entry.
bool typeEvent(const SDL_Event& e, EntryField& field, EntryEnd& end) {
    if (e.type == SDL_TEXTINPUT) {
        for (const char* c = e.text.text; *c != '\0'; ++c) {
            const bool digit = *c >= '0' && *c <= '9';
            if (!digit && *c != '.') continue;
            if (applyEntryKey(field, digit ? EntryKey::Digit : EntryKey::Dot, *c, end)) {
                gEntry.typedAhead = c + 1;
                return true;
            }
        }
        return false;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_RIGHT) {
        return applyEntryKey(field, EntryKey::Cancel, 0, end);
    }
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_BACKSPACE) return applyEntryKey(field, EntryKey::Backspace, 0, end);
    if (e.key.repeat != 0) return false;  // a held Enter or Escape ends one entry, not several
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        return applyEntryKey(field, EntryKey::Enter, 0, end);
    }
    if (key == SDLK_ESCAPE) return applyEntryKey(field, EntryKey::Cancel, 0, end);
    return false;
}

// A cancel ends once its key and button are let go, so that the press does
// nothing more on the screen the game goes back to (Escape would end the game).
bool cancelStillHeld() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys[SDL_SCANCODE_ESCAPE] != 0 ||
           (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
}

void startTyping(const Field& f) {
    if (gEntry.typing) return;
    SDL_Rect imeRect{f.x, f.y, f.w, f.h};
    SDL_SetTextInputRect(&imeRect);
    SDL_StartTextInput();
    gEntry.typing = true;
}

void stopTyping() {
    gEntry.typedAhead.clear();
    if (!gEntry.typing) return;
    SDL_StopTextInput();  // also drops text events still queued
    gEntry.typing = false;
}

// Runs the field until it ends. accept decides on an Enter of a Number
// field: refused, the field empties and asks again.
template <class Accept>
DigitEntry runField(int x, int y, EntryField field, Accept accept) {
    DigitEntry result;
    if (sdl::renderer() == nullptr || windowClosed() || !takeSnapshot()) return result;
    const Field f = layField(x, y, field.maxDigits);
    startTyping(f);
    sdl::entryReadsPointer(true);
    bool ended = false;
    EntryEnd end = EntryEnd::Closed;
    // Typed ahead of this entry, after the key that ended the last one.
    const std::string ahead = std::exchange(gEntry.typedAhead, std::string());
    for (size_t i = 0; i < ahead.size() && !ended; ++i) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.text[0] = ahead[i];
        ended = typeEvent(e, field, end);
        if (ended) gEntry.typedAhead = ahead.substr(i + 1);
    }
    while (!windowClosed()) {
        SDL_Event e;
        while (!ended && SDL_PollEvent(&e)) {
            if (sdl::handleCommonEvent(e)) continue;
            ended = typeEvent(e, field, end);
            if (ended && end == EntryEnd::Enter && !accept(field.text)) {
                field.text.clear();
                ended = false;
            }
        }
        // A cancel waits for its key or button to be let go; the window's own
        // events still count meanwhile, the rest are dropped. Any other end
        // leaves what follows in the queue for the next entry.
        const bool cancelled = ended && end == EntryEnd::Cancel;
        if (cancelled) {
            while (SDL_PollEvent(&e)) sdl::handleCommonEvent(e);
        }
        if (windowClosed() || (ended && !(cancelled && cancelStillHeld()))) break;
        restoreSnapshot();
        drawField(f, field);
        present();
    }
    sdl::entryReadsPointer(false);
    result.text = field.text;
    result.end = windowClosed() ? EntryEnd::Closed : end;
    // Keys typed after a "." or a Backspace belong to the entry the game asks
    // for next; anything else ends the typing.
    if (result.end != EntryEnd::Dot && result.end != EntryEnd::BackOnEmpty) stopTyping();
    // The back buffer goes back to the frame as it was before the entry.
    restoreSnapshot();
    return result;
}

}  // namespace

namespace sdl {

void releaseEntry() {
    if (gEntry.snapshot != nullptr) SDL_DestroyTexture(gEntry.snapshot);
    gEntry.snapshot = nullptr;
}

}  // namespace sdl

void setEntryColours(const int colours[17]) {
    if (colours == nullptr) return;
    for (int i = 0; i < kColourCount; ++i) {
        if (colours[i] != -1) gEntry.colours[i] = static_cast<Colour>(colours[i]) & 0xFFFFFF;
    }
}

int numberEntry(int x, int y, int maxValue, int minValue) {
    int value = minValue;
    const auto inRange = [&](const std::string& typed) {
        const long long v = std::atoll(typed.c_str());
        if (v < minValue || v > maxValue) return false;
        value = static_cast<int>(v);
        return true;
    };
    const EntryField field = openEntryField(EntryRules::Number, "", digitsOf(maxValue));
    const DigitEntry entry = runField(x, y, field, inRange);
    return entry.end == EntryEnd::Enter ? value : minValue;
}

DigitEntry digitEntry(int x, int y, const std::string& offered, int maxDigits) {
    const EntryField field = openEntryField(EntryRules::Digits, offered, maxDigits);
    return runField(x, y, field, [](const std::string&) { return true; });
}

namespace sdl {

void endEntryTyping() {
    stopTyping();
}

}  // namespace sdl

}  // namespace kit
