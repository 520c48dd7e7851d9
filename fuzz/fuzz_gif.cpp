// The GIF decoder both kits load pictures through, on arbitrary bytes. A file
// is taken whole or not at all: when taken, every frame has the canvas's
// size, the header's size is the canvas's, there are at most kMaxFrames
// frames, and the frames together, each with its fixed cost, stay within the
// decoding limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/common/gif.h"
#include "kit/common/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::gif::Animation anim;
    const bool taken = kit::gif::decode(data, size, anim);
    if (!taken) {
        fuzz::require(anim.frames.empty() && anim.width == 0 && anim.height == 0,
                      "a refused GIF left frames behind");
        return 0;
    }
    fuzz::require(anim.width > 0 && anim.height > 0 && !anim.frames.empty(), "an empty animation");
    const std::size_t pixels = static_cast<std::size_t>(anim.width) * anim.height;
    fuzz::require(anim.frames.size() <= kit::gif::kMaxFrames,
                  "more frames than a picture may have");
    fuzz::require(kit::gif::decodedBytes(anim.width, anim.height, anim.frames.size()) <=
                      kit::gif::kMaxDecodedBytes,
                  "the frames with their fixed cost pass the decoding limit");
    for (const kit::gif::Frame& f : anim.frames) {
        fuzz::require(f.pixels.size() == pixels, "a frame of another size than the canvas");
        fuzz::require(f.delayMs > 0, "a frame shown for no time");
    }
    const std::vector<unsigned char> bytes(data, data + size);
    int w = 0, h = 0;
    fuzz::require(kit::pictureSize(bytes, w, h) && w == anim.width && h == anim.height,
                  "the header's size is not the canvas's");
    fuzz::require(kit::pictureIntact(bytes), "a decoded GIF counts as damaged");
    return 0;
}
