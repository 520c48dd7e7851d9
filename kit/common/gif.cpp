#include "kit/common/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kit::gif {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

// giflib treats a short count as a read error, so running out of bytes ends
// the decoding there.
int readBytes(GifFileType* file, GifByteType* to, int wanted) {
    auto* r = static_cast<Reader*>(file->UserData);
    if (wanted <= 0) return 0;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), r->size - r->pos);
    std::memcpy(to, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

struct CloseGif {
    void operator()(GifFileType* file) const {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// How the game has always shown animated GIFs: the graphic control values
// stay in force until the next graphic control block changes them, and a
// transparent colour once given stays until another replaces it.
struct Control {
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    int delayCs = -1;
};

bool readControl(const GifByteType* block, Control& control) {
    GraphicsControlBlock gcb{};
    if (block[0] != 4 || DGifExtensionToGCB(block[0], block + 1, &gcb) != GIF_OK) return false;
    control.disposal = gcb.DisposalMode;
    if (gcb.TransparentColor != NO_TRANSPARENT_COLOR) control.transparent = gcb.TransparentColor;
    control.delayCs = gcb.DelayTime;
    return true;
}

bool skipExtension(GifFileType* file, Control& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && (block == nullptr || !readControl(block, control))) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(file, &block) != GIF_OK) return false;
    }
    return true;
}

void fill(std::vector<std::uint32_t>& canvas, int width, const Rect& r, std::uint32_t colour) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * width + r.x, r.w, colour);
    }
}

void copy(std::vector<std::uint32_t>& canvas, const std::vector<std::uint32_t>& from, int width,
          const Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width + r.x;
        std::copy_n(from.begin() + at, r.w, canvas.begin() + at);
    }
}

// The rows of an interlaced frame arrive every 8th from 0, every 8th from 4,
// every 4th from 2, then every 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    }
    return rows;
}

// Reads one frame's indices and draws its visible pixels onto the canvas.
bool drawFrame(GifFileType* file, const Control& control, std::vector<std::uint32_t>& canvas,
               int width, const Rect& r) {
    const ColorMapObject* map =
        file->Image.ColorMap != nullptr ? file->Image.ColorMap : file->SColorMap;
    if (map == nullptr || map->Colors == nullptr) return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(r.w));
    for (int y : rowOrder(r.h, file->Image.Interlace)) {
        if (DGifGetLine(file, line.data(), r.w) != GIF_OK) return false;
        std::uint32_t* row = canvas.data() + static_cast<std::ptrdiff_t>(r.y + y) * width + r.x;
        for (int x = 0; x < r.w; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == control.transparent) continue;
            if (index >= map->ColorCount) return false;
            const GifColorType c = map->Colors[index];
            row[x] = kOpaque | static_cast<std::uint32_t>(c.Red) << 16 |
                     static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
        }
    }
    return true;
}

bool decodeAll(GifFileType* file, Animation& out, bool (*stopped)()) {
    const int width = file->SWidth, height = file->SHeight;
    if (width <= 0 || height <= 0) return false;
    if (decodedBytes(width, height, 1) > kMaxDecodedBytes) return false;
    out.width = width;
    out.height = height;

    Control control;
    std::vector<std::uint32_t> canvas;
    // What the area of the last frame returns to before the next is drawn: the
    // whole canvas starts cleared, as after a "restore to background".
    Rect last{0, 0, width, height};
    int lastDisposal = DISPOSE_BACKGROUND;
    std::size_t restoreFrame = 0;
    // Disposed areas show through when the first frame has a transparent
    // colour, and are black otherwise.
    std::uint32_t background = 0;

    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file, &type) != GIF_OK) return false;
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!skipExtension(file, control)) return false;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(file) != GIF_OK) return false;
        const GifImageDesc& desc = file->Image;
        const Rect r{desc.Left, desc.Top, desc.Width, desc.Height};
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.w > width - r.x || r.h > height - r.y) {
            return false;
        }
        // Checked before the frame is read: a file of far too many frames is
        // refused after the first kMaxFrames, whatever follows.
        const std::size_t frames = out.frames.size() + 1;
        if (frames > kMaxFrames || decodedBytes(width, height, frames) > kMaxDecodedBytes) {
            return false;
        }
        if (stopped != nullptr && stopped()) return false;

        if (out.frames.empty()) {
            background = control.transparent != NO_TRANSPARENT_COLOR ? 0u : kOpaque;
            canvas.assign(static_cast<std::size_t>(width) * height, background);
        } else if (lastDisposal == DISPOSE_BACKGROUND) {
            fill(canvas, width, last, background);
        } else if (lastDisposal == DISPOSE_PREVIOUS) {
            copy(canvas, out.frames[restoreFrame].pixels, width, last);
        }
        if (control.disposal != DISPOSE_PREVIOUS) restoreFrame = out.frames.size();

        if (!drawFrame(file, control, canvas, width, r)) return false;
        Frame frame;
        frame.pixels = canvas;
        frame.delayMs = control.delayCs >= 2 ? control.delayCs * 10 : kDefaultDelayMs;
        out.frames.push_back(std::move(frame));
        last = r;
        lastDisposal = control.disposal;
    }
    return !out.frames.empty();
}

}  // namespace

bool isGif(const unsigned char* data, std::size_t size) {
    return data != nullptr && size >= 6 &&
           (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

bool decode(const unsigned char* data, std::size_t size, Animation& out, bool (*stopped)()) {
    out = Animation{};
    if (!isGif(data, size)) return false;
    Reader reader{data, size, 0};
    int error = 0;
    GifFile file(DGifOpen(&reader, readBytes, &error));
    if (file == nullptr || !decodeAll(file.get(), out, stopped)) {
        out = Animation{};
        return false;
    }
    return true;
}

}  // namespace kit::gif
