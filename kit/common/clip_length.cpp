#include "kit/common/clip_length.h"

#include <cstring>
#include <vector>

#include "kit/common/files.h"

namespace kit {
namespace {

// No clip of the game comes near this; a header claiming more is garbled.
constexpr long long kLongestClipMs = 10LL * 60 * 1000;

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

int checkedMs(long long ms) {
    return ms >= 0 && ms <= kLongestClipMs ? static_cast<int>(ms) : -1;
}

// RIFF/WAVE: the byte rate of "fmt " and the size of "data", chunk by chunk.
int wavLength(const std::uint8_t* d, std::size_t n) {
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= n;) {
        const std::uint32_t size = le32(d + at + 4);
        if (std::memcmp(d + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= n) {
            byteRate = le32(d + at + 8 + 8);
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // A streamed WAV may leave the size open; the bytes present count then.
            const std::uint64_t have = n - (at + 8);
            const std::uint64_t bytes = size == 0xFFFFFFFFu || size > have ? have : size;
            return checkedMs(static_cast<long long>(bytes * 1000 / byteRate));
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even
    }
    return -1;
}

// Ogg Vorbis: the sample rate from the identification header in the first
// page, the sample count from the granule position of the last page.
int oggLength(const std::uint8_t* d, std::size_t n) {
    // The first page: 27 bytes of header, its segment table, then the packet.
    if (n < 28) return -1;
    const std::size_t first = 27 + static_cast<std::size_t>(d[26]);
    if (first + 16 > n || d[first] != 1 || std::memcmp(d + first + 1, "vorbis", 6) != 0) return -1;
    const std::uint32_t rate = le32(d + first + 12);
    if (rate == 0) return -1;
    for (std::size_t at = n - 27 + 1; at-- > 0;) {
        if (std::memcmp(d + at, "OggS", 4) != 0 || d[at + 4] != 0) continue;
        const std::uint64_t granule = le64(d + at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        if (granule / rate > static_cast<std::uint64_t>(kLongestClipMs)) return -1;
        return checkedMs(static_cast<long long>(granule * 1000 / rate));
    }
    return -1;
}

}  // namespace

int clipLengthMs(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 12) return -1;
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
        return wavLength(data, size);
    }
    if (std::memcmp(data, "OggS", 4) == 0) return oggLength(data, size);
    return -1;
}

int clipLengthMs(const char* path) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, AssetKind::Sound, bytes)) return -1;
    return clipLengthMs(bytes.data(), bytes.size());
}

}  // namespace kit
