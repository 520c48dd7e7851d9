// Clip files made byte by byte: the headers the clip-length reader reads,
// with as much (silent) data as the test asks for.
#pragma once

#include <cstdint>
#include <vector>

namespace clip_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}
inline void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void putTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV with an optional chunk before "fmt ", the given byte rate and data size.
inline Bytes wav(std::uint32_t byteRate, std::uint32_t dataBytes, bool extraChunk = false,
                 bool withFmt = true) {
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0);
    putTag(b, "WAVE");
    if (extraChunk) {
        putTag(b, "LIST");
        put32(b, 3);  // odd: padded to 4
        b.insert(b.end(), {1, 2, 3, 0});
    }
    if (withFmt) {
        putTag(b, "fmt ");
        put32(b, 16);
        put32(b, 0x00010001);  // PCM, mono
        put32(b, byteRate / 2);
        put32(b, byteRate);
        put32(b, 0x00100002);  // block 2, 16 bits
    }
    putTag(b, "data");
    put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// One Ogg page: header, a one-entry segment table and the packet.
inline void oggPage(Bytes& b, std::uint64_t granule, const Bytes& packet) {
    putTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    put64(b, granule);
    put32(b, 1);  // stream
    put32(b, 0);  // sequence
    put32(b, 0);  // checksum (not checked)
    b.push_back(1);
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

inline Bytes ogg(std::uint32_t rate, std::uint64_t lastGranule, bool vorbis = true) {
    Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
    if (!vorbis) id[1] = 'V';
    put32(id, 0);  // version
    id.push_back(1);
    put32(id, rate);
    id.resize(30, 0);
    Bytes b;
    oggPage(b, 0, id);
    oggPage(b, 4096, Bytes(40, 7));
    oggPage(b, lastGranule, Bytes(40, 9));
    return b;
}

}  // namespace clip_bytes
