// Decoding a GIF, animated or not, into whole composed frames. A pure
// function of the file's bytes: no SDL, no globals, callable from any thread.
// Both kits load GIFs through it, so they accept and refuse the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::gif {

// The most pixel memory one file may decode to (every composed frame, four
// bytes a pixel). The largest real animation needs under 0.5 MiB; a damaged
// size field or a file of thousands of tiny frames must not exhaust memory.
constexpr std::size_t kMaxDecodedBytes = 64u * 1024 * 1024;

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
// outside its colour map, no frame at all, more than kMaxDecodedBytes) gives
// false and no frames: a picture is taken whole or not at all.
bool decode(const unsigned char* data, std::size_t size, Animation& out);

}  // namespace kit::gif
