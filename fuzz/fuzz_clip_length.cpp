// The clip-length reader, on arbitrary bytes: it decides whether a clip is
// decoded at all, so its answer is -1 or a length of at most ten minutes,
// and bytes cut off the end of a WAV never make it longer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "kit/common/clip_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int ms = kit::clipLengthMs(data, size);
    fuzz::require(ms >= -1 && ms <= 10 * 60 * 1000, "a length outside -1 .. ten minutes");
    if (ms > 0 && size > 44 && std::memcmp(data, "RIFF", 4) == 0) {
        const int shorter = kit::clipLengthMs(data, size - 1);
        fuzz::require(shorter <= ms, "a WAV grew when cut short");
    }
    return 0;
}
