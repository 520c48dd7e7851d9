// The modal number entry: the last frame stays on screen with a small field
// over it; digits are typed (through SDL text input, so any keyboard layout
// works), Backspace edits, Enter accepts a value within range.
//
// Of the seventeen entry colours this kit uses three: 0 the typed digits,
// 1 the caret, 2 the field's frame. The field's own background is white, or
// black when the digits are light, so the field is always readable.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/kit_sdl_internal.h"

namespace kit {
namespace {

constexpr int kColourCount = 17;
constexpr int kTextSlot = 0, kCaretSlot = 1, kFrameSlot = 2;
constexpr int kPad = 6;
constexpr int kBlinkFrames = 30;

struct EntryState {
    Colour colours[kColourCount] = {0x000000, 0x000000, 0x808080};
    SDL_Texture* snapshot = nullptr;  // the frame the field is drawn over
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
    Colour text, caret, frame, background;
};

Field layField(int x, int y, int maxDigits) {
    Field f{x - kPad,
            y - kPad,
            0,
            0,
            gEntry.colours[kTextSlot],
            gEntry.colours[kCaretSlot],
            gEntry.colours[kFrameSlot],
            0};
    f.background = light(f.text) ? 0x000000 : 0xFFFFFF;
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

void drawField(const Field& f, const std::string& typed) {
    SDL_Renderer* r = sdl::renderer();
    const SDL_Rect box{f.x, f.y, f.w, f.h};
    sdl::setDrawColour(f.background);
    SDL_RenderFillRect(r, &box);
    sdl::setDrawColour(f.frame);
    SDL_RenderDrawRect(r, &box);
    int w = 0, h = 0;
    if (SDL_Texture* t = sdl::textTexture(typed, fontSize(), f.text, w, h)) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        const SDL_Rect dst{f.x + kPad, f.y + kPad, w, h};
        SDL_RenderCopy(r, t, nullptr, &dst);
    }
    if ((presentedFrames() / kBlinkFrames) % 2 == 0) {
        const SDL_Rect caret{f.x + kPad + w + 1, f.y + kPad + 2, 2, f.h - 2 * kPad - 4};
        sdl::setDrawColour(f.caret);
        SDL_RenderFillRect(r, &caret);
    }
}

// Applies one event to the typed digits; true once a value in range was entered.
bool typeEvent(const SDL_Event& e, std::string& typed, int maxDigits, int maxValue, int minValue,
               int& value) {
    if (e.type == SDL_TEXTINPUT) {
        for (const char* c = e.text.text; *c != '\0'; ++c) {
            if (*c >= '0' && *c <= '9' && static_cast<int>(typed.size()) < maxDigits) {
                typed.push_back(*c);
            }
        }
        return false;
    }
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_BACKSPACE && !typed.empty()) typed.pop_back();
    if ((key != SDLK_RETURN && key != SDLK_KP_ENTER) || typed.empty()) return false;
    const long long v = std::atoll(typed.c_str());
    typed.clear();  // out of range: the field empties and asks again
    if (v < minValue || v > maxValue) return false;
    value = static_cast<int>(v);
    return true;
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
    if (sdl::renderer() == nullptr || windowClosed() || !takeSnapshot()) return minValue;
    const int maxDigits = std::max(digitsOf(maxValue), 1);
    const Field field = layField(x, y, maxDigits);
    std::string typed;
    typed.reserve(maxDigits + 1);
    SDL_Rect imeRect{field.x, field.y, field.w, field.h};
    SDL_SetTextInputRect(&imeRect);
    SDL_StartTextInput();
    int value = minValue;
    bool entered = false;
    while (!entered && !windowClosed()) {
        SDL_Event e;
        while (!entered && SDL_PollEvent(&e)) {
            if (sdl::handleCommonEvent(e)) continue;
            entered = typeEvent(e, typed, maxDigits, maxValue, minValue, value);
        }
        if (entered || windowClosed()) break;
        restoreSnapshot();
        drawField(field, typed);
        present();
    }
    SDL_StopTextInput();
    // The back buffer goes back to the frame as it was before the entry.
    restoreSnapshot();
    return entered ? value : minValue;
}

}  // namespace kit
