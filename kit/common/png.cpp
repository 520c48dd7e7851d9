/*
 * Walks a PNG's chunks without decompressing anything. Each chunk is a 4-byte big-endian length, a
 * 4-byte type, the data, and a CRC-32 over the type and data. chunksIntact accepts the file only
 * when every chunk fits inside it with a matching CRC, the first chunk is IHDR, and an IEND is
 * reached; bytes after IEND are not read.
 */
#include "kit/common/png.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kit::png {
namespace {

// The CRC-32 of PNG chunks (the same polynomial as zlib's).
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Reflected form of the polynomial: each entry is a byte's remainder after eight shift
            // steps.
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

bool chunksIntact(const unsigned char* data, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    std::size_t at = 8;
    bool first = true;
    while (size - at >= 12) {
        const std::uint32_t length = be32(data + at);
        // Compared against size - at - 12 so that at + 12 + length cannot overflow; the loop
        // condition keeps that difference from going below zero.
        if (length > size - at - 12) return false;  // the chunk runs past the file
        const unsigned char* type = data + at + 4;
        if (be32(type + 4 + length) != crc32(type, 4 + static_cast<std::size_t>(length))) {
            return false;
        }
        // IHDR is required as the first chunk and refused anywhere after it.
        if (first != (std::memcmp(type, "IHDR", 4) == 0)) return false;
        first = false;
        at += 12 + static_cast<std::size_t>(length);
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
    return false;  // no IEND: the file was cut short
}

}  // namespace kit::png
