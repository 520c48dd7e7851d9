// Loading pictures (PNG, GIF, animated GIF, cell strips) and making their
// textures. Surfaces are kept so a texture can be made lazily in either mode
// (keyed or opaque) and remade if the renderer loses its textures.
#include <SDL_image.h>

#include <cstring>

#include "kit/kit_common_cells.h"
#include "kit/kit_common_files.h"
#include "kit/kit_common_gif.h"
#include "kit/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

// Each loaded picture sits at the index that is its handle. Handles are never reused or removed,
// so the vector only grows. Because push_back can reallocate, a Picture pointer from picture() may
// be invalidated by a later load.
std::vector<Picture> gPictures;

constexpr Uint32 kRgbMask = 0x00FFFFFF;
constexpr Uint32 kPureGreen = 0x0000FF00;

// Converts any surface to ARGB8888 so later code can treat every pixel as one Uint32 with alpha in
// the top byte. The caller owns the new surface and still owns the source.
SDL_Surface* toArgb(SDL_Surface* s) {
    return s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
}

template <typename Change>
SDL_Surface* changedCopy(SDL_Surface* source, Change change) {
    // The change runs on a converted copy, so the loaded surface stays untouched and can be copied
    // again in either mode.
    SDL_Surface* copy = toArgb(source);
    if (copy == nullptr) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        // Rows are reached through pitch, not width times four, because a row may be padded at its
        // end.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) row[x] = change(row[x]);
    }
    SDL_UnlockSurface(copy);
    return copy;
}

// The handle returned is the new index. For example, the third picture loaded gets handle 2.
int addPicture(Picture&& p) {
    gPictures.push_back(std::move(p));
    return static_cast<int>(gPictures.size()) - 1;
}

void freeFrame(PictureFrame& f) {
    if (f.keyed != nullptr) SDL_DestroyTexture(f.keyed);
    if (f.opaque != nullptr) SDL_DestroyTexture(f.opaque);
    if (f.surface != nullptr) SDL_FreeSurface(f.surface);
    // Resetting to defaults leaves null pointers behind, so freeing the same frame a second time
    // does nothing.
    f = PictureFrame{};
}

// A GIF's frames as ARGB8888 surfaces; empty when any cannot be made.
std::vector<PictureFrame> gifFrames(const gif::Animation& anim) {
    std::vector<PictureFrame> frames;
    for (const gif::Frame& g : anim.frames) {
        PictureFrame f;
        f.surface = SDL_CreateRGBSurfaceWithFormat(0, anim.width, anim.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        f.delayMs = g.delayMs;
        // If one surface cannot be made, every frame built so far is freed, so the caller gets
        // either all frames or none.
        if (f.surface == nullptr) {
            for (PictureFrame& made : frames) freeFrame(made);
            return {};
        }
        // Each gif::Frame holds packed rows of one 4-byte pixel per element. Each row is copied on
        // its own because the surface pitch may be wider than width times four.
        for (int y = 0; y < anim.height; ++y) {
            std::memcpy(static_cast<Uint8*>(f.surface->pixels) + y * f.surface->pitch,
                        g.pixels.data() + static_cast<std::size_t>(y) * anim.width,
                        static_cast<std::size_t>(anim.width) * 4);
        }
        frames.push_back(f);
    }
    return frames;
}

// Every frame of a file as ARGB8888, with its delay; empty when unreadable.
// The file is read once; GIFs go through the kit's own decoder.
std::vector<PictureFrame> loadFrames(const char* path) {
    std::vector<PictureFrame> frames;
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, AssetKind::Picture, bytes)) return frames;
    if (gif::isGif(bytes.data(), bytes.size())) {
        gif::Animation anim;
        if (!gif::decode(bytes.data(), bytes.size(), anim)) return frames;
        return gifFrames(anim);
    }
    // IMG_Load_RW is given 1, so it closes the RWops itself. The bytes vector must outlive that
    // call because the RWops reads from it directly.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    PictureFrame f;
    f.surface = toArgb(loaded);
    // Only the converted copy is kept. The surface in its loaded format is freed whether or not
    // the conversion worked.
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    if (f.surface != nullptr) frames.push_back(f);
    return frames;
}

// Gives every invisible pixel next to a visible one the visible neighbours'
// average colour (still invisible), so scaled drawing, which blends
// neighbouring pixels, shows no dark or green fringe along transparent edges.
void bleedIntoInvisible(SDL_Surface* s) {
    SDL_LockSurface(s);
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    for (int y = 0; y < s->h; ++y) {
        Uint32* px = row(y);
        for (int x = 0; x < s->w; ++x) {
            // Only invisible pixels are changed. Visible ones keep their colour.
            if ((px[x] >> 24) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int i = 0; i < 9; ++i) {
                const int nx = x + i % 3 - 1, ny = y + i / 3 - 1;
                if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
                const Uint32 q = row(ny)[nx];
                // Changed pixels keep alpha 0 and only visible neighbours are read, so every sum
                // uses original values and the scan order cannot affect the result. For example,
                // an invisible pixel beside one red and one blue visible pixel becomes purple with
                // alpha 0.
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

Picture* picture(int handle) {
    if (handle < 0 || handle >= static_cast<int>(gPictures.size())) return nullptr;
    Picture& p = gPictures[handle];
    return p.frames.empty() ? nullptr : &p;
}

// Frame counts are turned into milliseconds at 60 per second, and delays are summed until one runs
// past. For example, with delays 100 and 100, 7 frames is 116 ms and gives frame 1; 12 frames is
// 200 ms, sets finished and gives the last frame.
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
    SDL_Renderer* r = renderer();
    if (r == nullptr) return nullptr;
    int index = p.restingFrame;
    if (p.playing) {
        bool finished = false;
        index = animationFrameAt(p, presentedFrames() - p.startFrame, finished);
        // Once an animation has played through, it rests on its last frame until playAnimation
        // starts it again.
        if (finished) {
            p.playing = false;
            p.restingFrame = index;
        }
    }
    PictureFrame& f = p.frames[index];
    // The reference points into the frame, so the texture made below is cached there for this
    // mode, and later calls return it at once.
    SDL_Texture*& texture = transparent ? f.keyed : f.opaque;
    if (texture != nullptr) return texture;
    SDL_Surface* copy = transparent ? keyedCopy(f.surface) : opaqueCopy(f.surface);
    if (copy == nullptr) return nullptr;
    texture = SDL_CreateTextureFromSurface(r, copy);
    SDL_FreeSurface(copy);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Linear filtering blends neighbouring pixels when scaling. This is why keyed copies get their
    // invisible edges bled first.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Surfaces are kept, so pictureTexture can remake each texture in either mode on its next use.
void dropPictureTextures() {
    for (Picture& p : gPictures) {
        for (PictureFrame& f : p.frames) {
            if (f.keyed != nullptr) SDL_DestroyTexture(f.keyed);
            if (f.opaque != nullptr) SDL_DestroyTexture(f.opaque);
            f.keyed = nullptr;
            f.opaque = nullptr;
        }
    }
}

void releasePictures() {
    for (Picture& p : gPictures) {
        for (PictureFrame& f : p.frames) freeFrame(f);
    }
    gPictures.clear();
}

}  // namespace kit::sdl

namespace kit {

int loadImage(const char* path) {
    sdl::Picture p;
    p.frames = sdl::loadFrames(path);
    if (p.frames.empty()) return -1;
    // A picture's size is that of its first frame. Every GIF frame shares the animation's size.
    p.width = p.frames[0].surface->w;
    p.height = p.frames[0].surface->h;
    return sdl::addPicture(std::move(p));
}

int loadImageCells(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* handles) {
    if (!cells::begin(count, columns, rows, cellW, cellH, handles)) return -1;
    std::vector<sdl::PictureFrame> frames = sdl::loadFrames(path);
    if (frames.empty()) return -1;
    SDL_Surface* source = frames[0].surface;
    bool fits = cells::fit(count, columns, cellW, cellH, source->w, source->h);
    // Without blending, the blit copies alpha exactly instead of blending it onto the empty,
    // transparent cell.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (int i = 0; fits && i < count; ++i) {
        sdl::PictureFrame cell;
        cell.surface =
            SDL_CreateRGBSurfaceWithFormat(0, cellW, cellH, 32, SDL_PIXELFORMAT_ARGB8888);
        // Cells are read row by row. For example, with 4 columns, cell 6 starts at x = 2 × cellW
        // and y = 1 × cellH. Only the first frame of the source is cut.
        SDL_Rect from{(i % columns) * cellW, (i / columns) * cellH, cellW, cellH};
        if (cell.surface == nullptr || SDL_BlitSurface(source, &from, cell.surface, nullptr) != 0) {
            sdl::freeFrame(cell);
            fits = false;
            break;
        }
        sdl::Picture p;
        p.frames.push_back(cell);
        p.width = cellW;
        p.height = cellH;
        handles[i] = sdl::addPicture(std::move(p));
    }
    // The cells own copies of their pixels, so every source frame can be freed here whether or not
    // cutting succeeded.
    for (sdl::PictureFrame& f : frames) sdl::freeFrame(f);
    if (fits) return 0;
    // On failure every cell already made is emptied and its handle becomes -1. Emptied pictures
    // stay in the vector, but picture() treats them as unknown.
    for (int i = 0; i < count; ++i) {
        if (sdl::Picture* p = sdl::picture(handles[i])) {
            for (sdl::PictureFrame& f : p->frames) sdl::freeFrame(f);
            p->frames.clear();
        }
        handles[i] = -1;
    }
    return -1;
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
    // Stills are ignored. An animation still running is not restarted; one that has finished, or
    // has never been started, starts again from the current presented frame.
    if (p == nullptr || p->frames.size() < 2) return;
    if (p->playing) {
        bool finished = false;
        sdl::animationFrameAt(*p, presentedFrames() - p->startFrame, finished);
        if (!finished) return;
    }
    p->playing = true;
    p->startFrame = presentedFrames();
}

}  // namespace kit
