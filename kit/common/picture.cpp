/*
 * Reads a picture's width and height from its PNG or GIF header, checks that the file is intact,
 * and keeps a process-wide count of decoded bytes that each accepted picture is charged against.
 * takePicture chains the steps. It checks the header size, then charges a one-frame cost against
 * the remaining budget before anything is decoded. Next comes the intactness check, which for a
 * GIF decodes the file and counts its frames. Last, the cost of all frames is checked again.
 * forgetLoadedPictures sets the count back to zero.
 */
#include "kit/common/picture.h"

#include <atomic>
#include <cstring>

#include "kit/common/gif.h"
#include "kit/common/png.h"

namespace kit {

bool pictureSize(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be32 = [&b](std::size_t at) {
        // Big-endian; the first byte is widened to long long so a value of 2^31 or more stays
        // positive, e.g. 00 00 01 E0 gives 480.
        return static_cast<long long>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
    };
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 &&
        std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        const long long pw = be32(16), ph = be32(20);
        if (pw <= 0 || ph <= 0 || pw > 65535 || ph > 65535) return false;
        w = static_cast<int>(pw);
        h = static_cast<int>(ph);
        return true;
    }
    if (b.size() >= 10 && gif::isGif(b.data(), b.size())) {
        // A GIF keeps its screen width and height little-endian at bytes 6 to 9: 20 03 gives 800.
        w = b[6] | b[7] << 8;
        h = b[8] | b[9] << 8;
        return w > 0 && h > 0;
    }
    return false;
}

namespace {

std::atomic<std::uint64_t> gLoadedBytes{0};

// Intact, and how many frames it holds (a PNG one).
bool intactFrames(const std::vector<unsigned char>& b, bool (*stopped)(), std::size_t& frames) {
    frames = 1;
    if (gif::isGif(b.data(), b.size())) {
        gif::Animation decoded;
        if (!gif::decode(b.data(), b.size(), decoded, stopped)) return false;
        frames = decoded.frames.size();
        return true;
    }
    return png::chunksIntact(b.data(), b.size());
}

}  // namespace

bool pictureIntact(const std::vector<unsigned char>& b, bool (*stopped)()) {
    std::size_t frames = 0;
    return intactFrames(b, stopped, frames);
}

bool takePicture(const std::vector<unsigned char>& b, int& w, int& h, bool (*stopped)()) {
    if (!pictureSize(b, w, h)) return false;
    // Both sides are at most 65535, so the product cannot overflow.
    const std::uint64_t pixels = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
    if (pixels > kMaxPictureBytes ||
        gif::decodedBytes(w, h, 1) > kMaxLoadedPictureBytes - gLoadedBytes.load()) {
        return false;
    }
    std::size_t frames = 0;
    if (!intactFrames(b, stopped, frames)) return false;
    const std::uint64_t bytes = gif::decodedBytes(w, h, frames);
    // Only now is the real frame count known, so the budget is checked again for every frame.
    if (bytes > kMaxLoadedPictureBytes - gLoadedBytes.load()) return false;
    gLoadedBytes += bytes;
    return true;
}

std::uint64_t loadedPictureBytes() {
    return gLoadedBytes.load();
}

void forgetLoadedPictures() {
    gLoadedBytes = 0;
}

}  // namespace kit
