// Drawing pictures into the 800 x 600 canvas: plain, centred and rotated,
// stretched (flipped when the rectangle is inverted) and clipped, all under
// the brightness the game set last.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "kit/sdl/internal.h"

namespace kit {
namespace {

struct Brightness {
    Uint8 r = 255, g = 255, b = 255;
};
Brightness gBrightness;
std::vector<sdl::TextureCopy>* gCopyLog = nullptr;

Uint8 channel(int v) {
    return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The texture to draw for a handle, with the brightness applied; nullptr
// when there is nothing to draw (bad handle, no window).
SDL_Texture* prepare(int handle, bool transparent, sdl::Picture*& p) {
    p = sdl::picture(handle);
    if (p == nullptr) return nullptr;
    return sdl::pictureTexture(*p, transparent);
}

}  // namespace

namespace sdl {

void resetBrightness() {
    gBrightness = Brightness{};
}

void copyTexture(const TextureCopy& copy) {
    TextureCopy c = copy;
    c.r = gBrightness.r;
    c.g = gBrightness.g;
    c.b = gBrightness.b;
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    if (gCopyLog != nullptr) {
        SDL_GetTextureBlendMode(c.texture, &c.blend);
        gCopyLog->push_back(c);
    }
    SDL_RenderCopyEx(renderer(), c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst, c.angleDegrees,
                     nullptr, c.flip);
}

void setCopyLog(std::vector<TextureCopy>* log) {
    gCopyLog = log;
}

}  // namespace sdl

void setBrightness(int r, int g, int b) {
    gBrightness = {channel(r), channel(g), channel(b)};
}

void drawImage(int x, int y, int handle, bool transparent) {
    sdl::Picture* p = nullptr;
    SDL_Texture* texture = prepare(handle, transparent, p);
    if (texture == nullptr) return;
    sdl::copyTexture({.texture = texture, .dst = {x, y, p->width, p->height}});
}

void drawRotated(int cx, int cy, double scale, double angle, int handle, bool transparent,
                 bool mirrored) {
    if (!(scale != 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
    if (scale < 0) {
        // A negative scale turns the picture through half a turn.
        scale = -scale;
        angle += std::numbers::pi;
    }
    sdl::Picture* p = nullptr;
    SDL_Texture* texture = prepare(handle, transparent, p);
    if (texture == nullptr) return;
    // Whole-pixel placement keeps unscaled, unturned pictures sharp.
    const int w = static_cast<int>(std::lround(p->width * scale));
    const int h = static_cast<int>(std::lround(p->height * scale));
    if (w <= 0 || h <= 0) return;
    sdl::copyTexture({.texture = texture,
                      .dst = {cx - w / 2, cy - h / 2, w, h},
                      .angleDegrees = angle * 180.0 / std::numbers::pi,
                      .flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
}

void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    if (x1 == x2 || y1 == y2) return;
    sdl::Picture* p = nullptr;
    SDL_Texture* texture = prepare(handle, transparent, p);
    if (texture == nullptr) return;
    // An inverted rectangle shows the picture flipped on that axis.
    const int flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0);
    sdl::copyTexture(
        {.texture = texture,
         .dst = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)},
         .flip = static_cast<SDL_RendererFlip>(flip)});
}

void drawClipped(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent,
                 bool mirrored) {
    if (w <= 0 || h <= 0) return;
    sdl::Picture* p = nullptr;
    SDL_Texture* texture = prepare(handle, transparent, p);
    if (texture == nullptr) return;
    // The part of the placed picture that falls inside the window rectangle,
    // worked out here rather than with a clip rectangle on the renderer.
    const SDL_Rect placed{x - sx, y - sy, p->width, p->height};
    const SDL_Rect window{x, y, w, h};
    SDL_Rect dst;
    if (!SDL_IntersectRect(&placed, &window, &dst)) return;
    const int fromLeft = dst.x - placed.x;
    const SDL_Rect src{mirrored ? p->width - fromLeft - dst.w : fromLeft, dst.y - placed.y, dst.w,
                       dst.h};
    sdl::copyTexture({.texture = texture,
                      .src = src,
                      .dst = dst,
                      .flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
}

}  // namespace kit
