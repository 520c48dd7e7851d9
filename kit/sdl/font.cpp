// The one font face and size of the game's text. The private font the game
// adds becomes the face; without one, a Japanese-capable system font found
// through fontconfig is used, so Japanese text always shows. A build without
// fontconfig (Windows, the browser) has the shipped font only.
#if defined(NUMCARD_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include <fstream>
#include <map>
#include <vector>

#include "kit/common/files.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit {
namespace {

struct FontState {
    std::string privatePath;
    // The private font's file, read once: every size opens from these bytes,
    // so the file vanishing or changing mid-run cannot blank the text.
    sdl::LargeBuffer privateBytes;
    sdl::FontFace fallback;
    bool fallbackSearched = false;
    int size = 16;
    std::map<int, TTF_Font*> open;  // by size, for the current face
};
FontState gFont;

bool ensureTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

#if defined(NUMCARD_FONTCONFIG)
bool supportsJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}
#endif

// A font of size points from the private font's bytes; nullptr if unreadable.
TTF_Font* openFromBytes(const sdl::LargeBuffer& bytes, int points) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw != nullptr ? TTF_OpenFontRW(rw, 1, points) : nullptr;
}

// Another face from now on: fonts and rendered strings of the old one go.
void faceChanged() {
    sdl::closeFonts();
    sdl::clearTextCache();
}

}  // namespace

namespace sdl {

#if !defined(NUMCARD_FONTCONFIG)
FontFace findFallbackFace() {
    return FontFace{};
}
#else
FontFace findFallbackFace() {
    FontFace face;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return face;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, wanted, FcTrue, nullptr, &result);
    // The best match that really has Japanese, else the best match at all.
    FcPattern* chosen = nullptr;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && chosen == nullptr; ++i) {
        if (supportsJapanese(sorted->fonts[i])) chosen = sorted->fonts[i];
    }
    if (chosen == nullptr && sorted != nullptr && sorted->nfont > 0) chosen = sorted->fonts[0];
    FcChar8* file = nullptr;
    if (chosen != nullptr && FcPatternGetString(chosen, FC_FILE, 0, &file) == FcResultMatch) {
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(chosen, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcPatternDestroy(wanted);
    FcConfigDestroy(config);
    return face;
}
#endif

FontFace currentFace() {
    if (!gFont.privatePath.empty()) return FontFace{gFont.privatePath, 0};
    if (!gFont.fallbackSearched) {
        gFont.fallback = findFallbackFace();
        gFont.fallbackSearched = true;
    }
    return gFont.fallback;
}

TTF_Font* currentFont() {
    auto found = gFont.open.find(gFont.size);
    if (found != gFont.open.end()) return found->second;
    TTF_Font* font = nullptr;
    const FontFace face = currentFace();
    if (!gFont.privateBytes.empty()) {
        font = openFromBytes(gFont.privateBytes, gFont.size);
    } else if (!face.path.empty() && ensureTtf()) {
        font = TTF_OpenFontIndex(face.path.c_str(), gFont.size, face.index);
    }
    // A size that cannot be opened is remembered too, so it is not retried every frame.
    gFont.open.emplace(gFont.size, font);
    return font;
}

void closeFonts() {
    for (auto& [size, font] : gFont.open) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    gFont.open.clear();
}

}  // namespace sdl

bool addPrivateFont(const char* path) {
    platform::waitForFile(path);
    if (!fontFileLooksValid(path) || !ensureTtf()) return false;
    // Read in one go: a few megabytes taken a character at a time cost more
    // than the rest of start-up's own work.
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0) return false;
    // Megabytes: from the large-block memory, which is cheap to fault in.
    sdl::LargeBuffer bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (bytes.data() == nullptr || !in.read(bytes.data(), size)) return false;
    TTF_Font* probe = openFromBytes(bytes, gFont.size);
    if (probe == nullptr) return false;
    TTF_CloseFont(probe);
    // The old face's fonts go before the bytes they were opened from.
    faceChanged();
    gFont.privatePath = path;
    gFont.privateBytes = std::move(bytes);
    return true;
}

bool removePrivateFont(const char* path) {
    if (path == nullptr || gFont.privatePath != path) return true;
    faceChanged();
    gFont.privatePath.clear();
    gFont.privateBytes = sdl::LargeBuffer();
    return true;
}

void setFontSize(int points) {
    gFont.size = points > 0 ? points : 1;
}

int fontSize() {
    return gFont.size;
}

}  // namespace kit

namespace kit::sdl {

void releaseText() {
    closeFonts();
    clearTextCache();
    gFont.privatePath.clear();
    gFont.privateBytes = sdl::LargeBuffer();
}

}  // namespace kit::sdl
