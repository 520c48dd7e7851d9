// Text drawing with a cache of rendered strings: the game redraws the same
// labels every frame, so each (text, size, colour) is rendered once and kept
// as a texture until it is the least recently used of too many.
#include <cstdio>
#include <functional>
#include <list>
#include <unordered_map>

#include "kit/sdl/internal.h"

namespace kit {
namespace {

constexpr std::size_t kMaxEntries = 384;
constexpr std::size_t kMaxBytes = 64u << 20;  // texture pixels kept at most

struct Entry {
    std::string text;
    int size = 0;
    Colour colour = 0;
    SDL_Texture* texture = nullptr;  // nullptr when the string could not be rendered
    int w = 0, h = 0;
};

// Looks entries up without copying the caller's string: the view points at
// the caller's text for a lookup and at the entry's own string in the index.
struct CacheKey {
    std::string_view text;
    int size;
    Colour colour;
    bool operator==(const CacheKey&) const = default;
};
struct CacheKeyHash {
    std::size_t operator()(const CacheKey& k) const {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        h ^= static_cast<std::size_t>(k.size) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::size_t>(k.colour) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        return h;
    }
};

struct TextCache {
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<CacheKey, std::list<Entry>::iterator, CacheKeyHash> index;
    std::size_t bytes = 0;
    long long renders = 0;
};
TextCache gCache;

std::size_t bytesOf(const Entry& e) {
    return static_cast<std::size_t>(e.w) * e.h * 4;
}

void evictOldest() {
    Entry& old = gCache.entries.back();
    gCache.index.erase(CacheKey{old.text, old.size, old.colour});
    gCache.bytes -= bytesOf(old);
    if (old.texture != nullptr) SDL_DestroyTexture(old.texture);
    gCache.entries.pop_back();
}

void render(Entry& e) {
    TTF_Font* font = sdl::currentFont();
    SDL_Renderer* r = sdl::renderer();
    if (font == nullptr || r == nullptr) return;
    const SDL_Color colour{static_cast<Uint8>((e.colour >> 16) & 255),
                           static_cast<Uint8>((e.colour >> 8) & 255),
                           static_cast<Uint8>(e.colour & 255), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, e.text.c_str(), colour);
    ++gCache.renders;
    if (s == nullptr) return;
    e.texture = SDL_CreateTextureFromSurface(r, s);
    if (e.texture != nullptr) {
        e.w = s->w;
        e.h = s->h;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
}

}  // namespace

namespace sdl {

SDL_Texture* textTexture(std::string_view text, int size, Colour c, int& w, int& h) {
    w = 0;
    h = 0;
    if (text.empty()) return nullptr;
    c &= 0xFFFFFF;
    auto found = gCache.index.find(CacheKey{text, size, c});
    if (found != gCache.index.end()) {
        gCache.entries.splice(gCache.entries.begin(), gCache.entries, found->second);
    } else {
        // No window or no face yet: nothing worth remembering.
        if (renderer() == nullptr || currentFont() == nullptr) return nullptr;
        gCache.entries.push_front(Entry{std::string(text), size, c});
        Entry& e = gCache.entries.front();
        render(e);
        gCache.bytes += bytesOf(e);
        gCache.index.emplace(CacheKey{e.text, e.size, e.colour}, gCache.entries.begin());
        while (gCache.entries.size() > 1 &&
               (gCache.entries.size() > kMaxEntries || gCache.bytes > kMaxBytes)) {
            evictOldest();
        }
    }
    const Entry& e = gCache.entries.front();
    w = e.w;
    h = e.h;
    return e.texture;
}

long long textRenderCount() {
    return gCache.renders;
}

int textCacheSize() {
    return static_cast<int>(gCache.entries.size());
}

void clearTextCache() {
    while (!gCache.entries.empty()) evictOldest();
    gCache.bytes = 0;
}

}  // namespace sdl

void drawText(int x, int y, const char* utf8Text, Colour c) {
    if (utf8Text == nullptr) return;
    int w = 0, h = 0;
    SDL_Texture* texture = sdl::textTexture(utf8Text, fontSize(), c, w, h);
    if (texture == nullptr) return;
    sdl::copyTexture({.texture = texture, .dst = {x, y, w, h}});
}

void drawNumber(int x, int y, int value, Colour c) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    drawText(x, y, text, c);
}

}  // namespace kit
