// The checks a load makes of a PNG before any decode, on arbitrary bytes: the
// chunk walk (every chunk inside the file with its CRC, IHDR first, IEND
// last) and the header's size against the decoding limits. A picture taken
// never claims more than kMaxPictureBytes, and what follows IEND is ignored.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/common/picture.h"
#include "kit/common/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool intact = kit::png::chunksIntact(data, size);
    std::vector<unsigned char> bytes(data, data + size);
    kit::forgetLoadedPictures();
    int w = 0, h = 0;
    if (kit::takePicture(bytes, w, h)) {
        fuzz::require(w > 0 && h > 0, "a picture of no size was taken");
        fuzz::require(static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 <=
                          kit::kMaxPictureBytes,
                      "a picture over the decoding limit was taken");
        fuzz::require(kit::loadedPictureBytes() == kit::gif::decodedBytes(w, h, 1),
                      "the budget counted another size");
    }
    if (intact) {
        bytes.insert(bytes.end(), {0x00, 0x01, 0x02, 0x03});
        fuzz::require(kit::png::chunksIntact(bytes.data(), bytes.size()),
                      "bytes after IEND broke an intact file");
    }
    return 0;
}
