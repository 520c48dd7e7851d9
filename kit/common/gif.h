// Decoding a GIF, animated or not, into whole composed frames. A pure
// function of the file's bytes: no SDL, no globals, callable from any thread.
// Both kits load GIFs through it, so they accept and refuse the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::gif {

// The most memory one file may decode to: every composed frame, four bytes a
// pixel, and kFrameCost for each. The largest real animation needs under
// 0.5 MiB; a damaged size field or a file of thousands of tiny frames must not
// exhaust memory.
constexpr std::size_t kMaxDecodedBytes = 64u * 1024 * 1024;

// What a frame costs beyond its pixels, however small it is: its record here,
// then an SDL surface and a texture, each with its own allocations (a file of
// millions of 1 x 1 frames once took about 2.6 KB a frame in the SDL game).
constexpr std::size_t kFrameCost = 4096;

// The most frames one picture may have. The asset kit's animations have at
// most 10 (Button06.gif; the others 8); beyond this a file is refused before
// its next frame is read, so a file of millions of tiny frames costs no more
// to refuse than a small one.
constexpr std::size_t kMaxFrames = 256;

// What a picture of `frames` frames of width x height decodes to, with each
// frame's fixed cost.
constexpr std::uint64_t decodedBytes(int width, int height, std::size_t frames) {
    return static_cast<std::uint64_t>(frames) *
           (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 +
            kFrameCost);
}

// Browsers show a frame with no (or a tiny) delay for a tenth of a second.
constexpr int kDefaultDelayMs = 100;

struct Frame {
    // width * height pixels, row by row, each 0xAARRGGBB (SDL's ARGB8888).
    std::vector<std::uint32_t> pixels;
    int delayMs = kDefaultDelayMs;
};

struct Animation {
    int width = 0;  // the logical screen: every frame has this size
    int height = 0;
    std::vector<Frame> frames;
};

// true when the bytes start as a GIF does ("GIF87a" or "GIF89a").
bool isGif(const unsigned char* data, std::size_t size);

// Decodes every frame, composing each onto the canvas left by the ones before
// with their disposal and transparent colour. A damaged file (a short read,
// bad compressed data, a frame rectangle outside the canvas, a colour index
// outside its colour map, no frame at all, more than kMaxFrames frames or more
// than kMaxDecodedBytes) gives false and no frames: a picture is taken whole
// or not at all. With stopped given, a decode it answers true to gives up
// between two frames (the game is ending) and counts as refused.
bool decode(const unsigned char* data, std::size_t size, Animation& out,
            bool (*stopped)() = nullptr);

}  // namespace kit::gif
