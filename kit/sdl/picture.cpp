// Loading pictures (PNG, GIF, animated GIF, cell strips) and making their
// textures. A load reads the file and its size at once and hands out the
// handle; decoding runs on the loader's workers, and textures are made a few
// per frame at each present. A draw of a picture still being decoded waits
// for exactly that picture. Once a frame has its texture its pixels are
// freed; the file's bytes stay, so a texture in the other mode or after a
// lost renderer is decoded again.
#include "kit/common/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "kit/common/cells.h"
#include "kit/common/files.h"
#include "kit/common/gif.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {
namespace {

std::vector<Picture> gPictures;
std::vector<int> gPending;  // handles whose decode has not been taken in, in load order
long long gMissedDraws = 0;

constexpr Uint32 kRgbMask = 0x00FFFFFF;
constexpr Uint32 kPureGreen = 0x0000FF00;

SDL_Surface* toArgb(SDL_Surface* s) {
    return s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
}

template <typename Change>
SDL_Surface* changedCopy(SDL_Surface* source, Change change) {
    SDL_Surface* copy = toArgb(source);
    if (copy == nullptr) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) row[x] = change(row[x]);
    }
    SDL_UnlockSurface(copy);
    return copy;
}

// Gives every invisible pixel next to a visible one the visible neighbours'
// average colour (still invisible), so scaled drawing, which blends
// neighbouring pixels, shows no dark or green fringe along transparent edges.
void bleedIntoInvisible(SDL_Surface* s) {
    SDL_LockSurface(s);
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    for (int y = 0; y < s->h && !loadsAbandoned(); ++y) {
        Uint32* px = row(y);
        for (int x = 0; x < s->w; ++x) {
            if ((px[x] >> 24) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int i = 0; i < 9; ++i) {
                const int nx = x + i % 3 - 1, ny = y + i / 3 - 1;
                if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
                const Uint32 q = row(ny)[nx];
                if ((q >> 24) == 0) continue;  // only pixels this pass never changes
                r += (q >> 16) & 255;
                g += (q >> 8) & 255;
                b += q & 255;
                ++n;
            }
            if (n > 0) px[x] = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
    SDL_UnlockSurface(s);
}

void freeFrame(PictureFrame& f) {
    if (f.surface != nullptr) SDL_FreeSurface(f.surface);
    f.surface = nullptr;
}

}  // namespace

// One file's decode. A whole picture has one part; a strip has a part per
// cell, each cut and keyed on its own so no cell bleeds into its neighbour.
struct PictureSource {
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    std::vector<SDL_Rect> cells;                   // empty: the whole picture
    std::vector<std::vector<PictureFrame>> parts;  // filled by the decode
    bool raw = false;                              // pixels as in the file, not keyed
    LoadHandle job;
    ~PictureSource() {
        for (auto& frames : parts) {
            for (PictureFrame& f : frames) freeFrame(f);
        }
    }
};

namespace {

bool isPlain(SDL_Surface* s) {
    bool plain = true;
    SDL_LockSurface(s);
    for (int y = 0; plain && y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 255 || (row[x] & kRgbMask) == kPureGreen) {
                plain = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return plain;
}

// Turns a decoded frame into the pixels its first texture is made from.
void readyForTexture(PictureFrame& f, bool raw) {
    f.plain = isPlain(f.surface);
    if (f.plain || raw) return;
    SDL_Surface* keyed = keyedCopy(f.surface);
    SDL_FreeSurface(f.surface);
    f.surface = keyed;
}

// Every frame of a file as ARGB8888, with its delay; empty when undecodable.
// The one place a file's bytes become pixels (safe on any thread).
std::vector<PictureFrame> decodeFrames(const std::vector<unsigned char>& bytes) {
    std::vector<PictureFrame> frames;
    if (gif::isGif(bytes.data(), bytes.size())) {
        gif::Animation anim;
        if (!gif::decode(bytes.data(), bytes.size(), anim, loadsAbandoned)) return frames;
        for (const gif::Frame& g : anim.frames) {
            PictureFrame f;
            f.surface = SDL_CreateRGBSurfaceWithFormat(0, anim.width, anim.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
            f.delayMs = g.delayMs;
            if (f.surface == nullptr) {
                for (PictureFrame& made : frames) freeFrame(made);
                frames.clear();
                return frames;
            }
            for (int y = 0; y < anim.height; ++y) {
                std::memcpy(static_cast<Uint8*>(f.surface->pixels) + y * f.surface->pitch,
                            g.pixels.data() + static_cast<std::size_t>(y) * anim.width,
                            static_cast<std::size_t>(anim.width) * 4);
            }
            frames.push_back(f);
        }
        return frames;
    }
    SDL_RWops* rw = abandonableReader(bytes.data(), bytes.size());
    if (rw == nullptr) return frames;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    PictureFrame f;
    f.surface = toArgb(loaded);
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    if (f.surface != nullptr) frames.push_back(f);
    return frames;
}

// The decode itself: the file's frames, or its cells cut from the first one.
void decodeSource(PictureSource& src) {
    std::vector<PictureFrame> frames = decodeFrames(*src.bytes);
    if (loadsAbandoned()) {  // perhaps cut short: nobody waits for it any more
        for (PictureFrame& f : frames) freeFrame(f);
        return;
    }
    if (src.cells.empty()) {
        for (PictureFrame& f : frames) readyForTexture(f, src.raw);
        src.parts.push_back(std::move(frames));
        return;
    }
    if (!frames.empty()) {
        SDL_Surface* whole = frames[0].surface;
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        for (SDL_Rect from : src.cells) {
            if (loadsAbandoned()) {
                src.parts.clear();
                break;
            }
            PictureFrame cell;
            cell.surface =
                SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (cell.surface == nullptr ||
                SDL_BlitSurface(whole, &from, cell.surface, nullptr) != 0) {
                freeFrame(cell);
                src.parts.clear();
                break;
            }
            readyForTexture(cell, src.raw);
            src.parts.push_back({cell});
        }
    }
    for (PictureFrame& f : frames) freeFrame(f);
}

std::shared_ptr<PictureSource> newSource(const Picture& p, std::vector<SDL_Rect> cells) {
    auto src = std::make_shared<PictureSource>();
    src->bytes = p.bytes;
    src->cells = std::move(cells);
    return src;
}

// Queues the decode on the workers; the job holds the source only weakly,
// so a picture released before its decode begins frees it at once.
void queueDecode(const std::shared_ptr<PictureSource>& src) {
    std::weak_ptr<PictureSource> weak = src;
    src->job = startLoad([weak] {
        if (auto s = weak.lock()) decodeSource(*s);
    });
}

std::shared_ptr<const std::vector<unsigned char>> readPictureFile(const char* path, int& w,
                                                                  int& h) {
    platform::waitForFile(path);
    if (!assetFileOpenable(path, AssetKind::Picture)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw == nullptr) return nullptr;
    const Sint64 size = SDL_RWsize(rw);
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (size > 0) {
        bytes->resize(static_cast<std::size_t>(size));
        if (SDL_RWread(rw, bytes->data(), 1, bytes->size()) != bytes->size()) bytes->clear();
    }
    SDL_RWclose(rw);
    if (!takePicture(*bytes, w, h, loadsAbandoned)) return nullptr;
    return bytes;
}

void destroyTextures(PictureFrame& f) {
    if (f.opaque != nullptr && f.opaque != f.keyed) SDL_DestroyTexture(f.opaque);
    if (f.keyed != nullptr) SDL_DestroyTexture(f.keyed);
    f.keyed = nullptr;
    f.opaque = nullptr;
}

void releaseFrames(Picture& p) {
    for (PictureFrame& f : p.frames) {
        destroyTextures(f);
        freeFrame(f);
    }
    p.frames.clear();
    p.texturedFrames = 0;
}

// Takes the decoded part of the picture's source in; false when there is none.
bool takeSource(Picture& p) {
    std::shared_ptr<PictureSource> src = std::move(p.source);
    finishLoad(src->job);
    if (p.part >= static_cast<int>(src->parts.size()) || src->parts[p.part].empty()) {
        return false;
    }
    std::vector<PictureFrame>& got = src->parts[p.part];
    if (p.frames.empty()) {
        p.frames = std::move(got);
    } else {
        // Decoded again for a lost surface: only the pixels are new.
        for (std::size_t i = 0; i < p.frames.size() && i < got.size(); ++i) {
            if (p.frames[i].surface == nullptr) std::swap(p.frames[i].surface, got[i].surface);
            p.frames[i].plain = got[i].plain;
        }
    }
    got.clear();
    return true;
}

std::shared_ptr<PictureSource> ownSource(const Picture& p) {
    std::vector<SDL_Rect> cells;
    if (p.cell.w > 0) cells.push_back(p.cell);
    return newSource(p, cells);
}

// Decodes the picture's pixels here and now (its own cell only).
bool decodeHere(Picture& p) {
    if (p.bytes == nullptr) return false;
    p.source = ownSource(p);
    p.part = 0;
    decodeSource(*p.source);
    return takeSource(p);
}

// One frame's pixels as the file has them, green and all.
SDL_Surface* rawPixels(const Picture& p, std::size_t index) {
    if (p.bytes == nullptr) return nullptr;
    auto src = ownSource(p);
    src->raw = true;
    decodeSource(*src);
    if (src->parts.empty() || index >= src->parts[0].size()) return nullptr;
    return std::exchange(src->parts[0][index].surface, nullptr);
}

SDL_Texture* makeTexture(SDL_Surface* pixels, bool transparent) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer(), pixels);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The texture of a frame in a mode, made if needed; the frame's pixels go
// once the texture holds them.
SDL_Texture* frameTexture(Picture& p, PictureFrame& f, bool transparent) {
    SDL_Texture* texture = transparent ? f.keyed : f.opaque;
    if (texture != nullptr) {
        // One texture serves a plain frame in both modes.
        if (f.plain) {
            SDL_SetTextureBlendMode(texture,
                                    transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        return texture;
    }
    if (!transparent && !f.plain) {
        // The pixels kept are keyed; the opaque look is the file's own
        // pixels with their alpha filled, so it comes from a fresh decode.
        SDL_Surface* file = rawPixels(p, static_cast<std::size_t>(&f - p.frames.data()));
        if (file == nullptr) return nullptr;
        SDL_Surface* full = opaqueCopy(file);
        SDL_FreeSurface(file);
        if (full == nullptr) return nullptr;
        f.opaque = makeTexture(full, false);
        SDL_FreeSurface(full);
        return f.opaque;
    }
    if (f.surface == nullptr && !decodeHere(p)) return nullptr;
    if (f.surface == nullptr) return nullptr;
    texture = makeTexture(f.surface, transparent);
    f.keyed = texture;
    if (f.plain) f.opaque = texture;
    if (texture == nullptr) return nullptr;
    if (p.bytes != nullptr) freeFrame(f);
    return texture;
}

}  // namespace

SDL_Surface* keyedCopy(SDL_Surface* source) {
    SDL_Surface* copy =
        changedCopy(source, [](Uint32 px) { return (px & kRgbMask) == kPureGreen ? 0u : px; });
    if (copy != nullptr) bleedIntoInvisible(copy);
    return copy;
}

SDL_Surface* opaqueCopy(SDL_Surface* source) {
    return changedCopy(source, [](Uint32 px) { return px | 0xFF000000u; });
}

namespace {

int addPicture(Picture&& p) {
    gPictures.push_back(std::move(p));
    const int handle = static_cast<int>(gPictures.size()) - 1;
    gPending.push_back(handle);
    return handle;
}

}  // namespace

Picture* picture(int handle) {
    if (handle < 0 || handle >= static_cast<int>(gPictures.size())) return nullptr;
    Picture& p = gPictures[handle];
    return p.failed ? nullptr : &p;
}

bool pictureReady(Picture& p) {
    if (p.failed) return false;
    if (!p.frames.empty()) return true;
    const bool ok = p.source != nullptr ? takeSource(p) : decodeHere(p);
    p.released = false;
    if (!ok || p.frames.empty()) {
        p.source.reset();
        p.failed = true;
        return false;
    }
    return true;
}

int animationFrameAt(const Picture& p, long long elapsedFrames, bool& finished) {
    const int last = static_cast<int>(p.frames.size()) - 1;
    const long long elapsedMs = elapsedFrames * 1000 / 60;
    long long end = 0;
    for (int i = 0; i <= last; ++i) {
        end += p.frames[i].delayMs;
        if (elapsedMs < end) {
            finished = false;
            return i;
        }
    }
    finished = true;
    return last;
}

SDL_Texture* pictureTexture(Picture& p, bool transparent) {
    if (renderer() == nullptr) return nullptr;
    SDL_Texture* texture = nullptr;
    if (pictureReady(p)) {
        int index = p.restingFrame;
        if (p.playing) {
            bool finished = false;
            index = animationFrameAt(p, presentedFrames() - p.startFrame, finished);
            if (finished) {
                p.playing = false;
                p.restingFrame = index;
            }
        }
        texture = frameTexture(p, p.frames[index], transparent);
    }
    if (texture == nullptr) ++gMissedDraws;
    return texture;
}

void makeReadyTextures(double budgetMs) {
    if (renderer() == nullptr) return;
    const auto start = std::chrono::steady_clock::now();
    auto spent = [&start, budgetMs] {
        const std::chrono::duration<double, std::milli> d =
            std::chrono::steady_clock::now() - start;
        return d.count() >= budgetMs;
    };
    // Pictures still being decoded keep their place; the rest get textures,
    // a frame at a time, until the budget is spent. An animation whose frames
    // are not all made by then keeps its place and goes on at the next present.
    // At least one frame is made in each call, however short the budget, so
    // the pictures behind a slow frame still come on.
    std::size_t kept = 0, next = 0;
    int made = 0;
    for (; next < gPending.size() && (made == 0 || !spent()); ++next) {
        Picture& p = gPictures[gPending[next]];
        if (p.failed || p.released) continue;
        if (p.frames.empty()) {
            if (p.source != nullptr && !loadDone(p.source->job)) {
                gPending[kept++] = gPending[next];
                continue;
            }
            if (!pictureReady(p)) continue;
        }
        for (; p.texturedFrames < p.frames.size(); ++p.texturedFrames, ++made) {
            if (made > 0 && spent()) break;
            frameTexture(p, p.frames[p.texturedFrames], true);
        }
        if (p.texturedFrames < p.frames.size()) gPending[kept++] = gPending[next];
    }
    gPending.erase(std::copy(gPending.begin() + static_cast<std::ptrdiff_t>(next), gPending.end(),
                             gPending.begin() + static_cast<std::ptrdiff_t>(kept)),
                   gPending.end());
}

long long missedPictureDraws() {
    return gMissedDraws;
}

int picturesPending() {
    int n = 0;
    for (int handle : gPending) {
        const Picture& p = gPictures[handle];
        if ((p.frames.empty() || p.texturedFrames < p.frames.size()) && !p.failed && !p.released)
            ++n;
    }
    return n;
}

bool pictureHeld(int handle) {
    const Picture* p = picture(handle);
    return p != nullptr && (!p->frames.empty() || p->source != nullptr);
}

long long heldPictureBytes() {
    long long bytes = 0;
    for (const Picture& p : gPictures) {
        const long long frameBytes = 4LL * p.width * p.height;
        for (const PictureFrame& f : p.frames) {
            const int copies = (f.surface != nullptr) + (f.keyed != nullptr) +
                               (f.opaque != nullptr && f.opaque != f.keyed);
            bytes += copies * frameBytes;
        }
    }
    return bytes;
}

void dropPictureTextures() {
    for (Picture& p : gPictures) {
        for (PictureFrame& f : p.frames) destroyTextures(f);
    }
}

void releasePictures() {
    for (Picture& p : gPictures) releaseFrames(p);
    gPictures.clear();
    gPending.clear();
    forgetLoadedPictures();
}

}  // namespace kit::sdl

namespace kit {

int loadImage(const char* path) {
    sdl::Picture p;
    p.bytes = sdl::readPictureFile(path, p.width, p.height);
    if (p.bytes == nullptr) return -1;
    p.source = sdl::newSource(p, {});
    sdl::queueDecode(p.source);
    return sdl::addPicture(std::move(p));
}

int loadImageCells(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* handles) {
    if (!cells::begin(count, columns, rows, cellW, cellH, handles)) return -1;
    int w = 0, h = 0;
    auto bytes = sdl::readPictureFile(path, w, h);
    if (bytes == nullptr || !cells::fit(count, columns, cellW, cellH, w, h)) return -1;
    sdl::Picture model;
    model.bytes = bytes;
    model.width = cellW;
    model.height = cellH;
    std::vector<SDL_Rect> cellRects;
    for (int i = 0; i < count; ++i) {
        cellRects.push_back({(i % columns) * cellW, (i / columns) * cellH, cellW, cellH});
    }
    auto source = sdl::newSource(model, cellRects);
    sdl::queueDecode(source);
    for (int i = 0; i < count; ++i) {
        sdl::Picture p = model;
        p.source = source;
        p.part = i;
        p.cell = cellRects[i];
        handles[i] = sdl::addPicture(std::move(p));
    }
    return 0;
}

int imageSize(int handle, int& width, int& height) {
    const sdl::Picture* p = sdl::picture(handle);
    if (p == nullptr) return -1;
    width = p->width;
    height = p->height;
    return 0;
}

void playAnimation(int handle) {
    sdl::Picture* p = sdl::picture(handle);
    if (p == nullptr || !sdl::pictureReady(*p) || p->frames.size() < 2) return;
    if (p->playing) {
        bool finished = false;
        sdl::animationFrameAt(*p, presentedFrames() - p->startFrame, finished);
        if (!finished) return;
    }
    p->playing = true;
    p->startFrame = presentedFrames();
}

void prepareImage(int handle) {
    sdl::Picture* p = sdl::picture(handle);
    if (p == nullptr || !p->frames.empty()) return;
    if (p->source != nullptr) {
        sdl::hurryLoad(p->source->job);
        return;
    }
    p->source = sdl::ownSource(*p);
    p->part = 0;
    p->released = false;
    sdl::queueDecode(p->source);
    sdl::hurryLoad(p->source->job);
    sdl::gPending.push_back(handle);
}

void releaseImage(int handle) {
    sdl::Picture* p = sdl::picture(handle);
    if (p == nullptr) return;
    if (p->source != nullptr && p->source.use_count() == 1) sdl::cancelLoad(p->source->job);
    p->source.reset();
    sdl::releaseFrames(*p);
    p->playing = false;
    p->restingFrame = 0;
    p->released = true;
}

}  // namespace kit
