// A tiny GIF writer for tests: a palette of 2 or 4 colours, every pixel a
// literal LZW code with a clear code every two pixels, so the code width
// never grows past 3 bits. Frames may be placed anywhere (even outside the
// canvas) and carry any disposal and transparent index.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test_gif {

struct FrameSpec {
    int delayCs = 10;
    int transparent = -1;  // no transparent index
    int disposal = 1;      // keep the frame under the next
    int x = 0, y = 0;
    int w = -1, h = -1;  // -1: the canvas size
};

class GifWriter {
  public:
    // palette: 2 or 4 colours 0xRRGGBB.
    GifWriter(int w, int h, const std::vector<std::uint32_t>& palette) : w_(w), h_(h) {
        put("GIF89a");
        word(w);
        word(h);
        bytes_.push_back(palette.size() == 2 ? 0x90 : 0x91);  // a global palette
        bytes_.push_back(0);
        bytes_.push_back(0);
        for (std::uint32_t c : palette) {
            bytes_.push_back((c >> 16) & 255);
            bytes_.push_back((c >> 8) & 255);
            bytes_.push_back(c & 255);
        }
    }
    // One frame of palette indices, shown for delayCs hundredths of a second.
    void frame(const std::vector<int>& indices, int delayCs, int transparentIndex = -1) {
        FrameSpec spec;
        spec.delayCs = delayCs;
        spec.transparent = transparentIndex;
        frame(indices, spec);
    }
    void frame(const std::vector<int>& indices, const FrameSpec& spec) {
        const bool keyed = spec.transparent >= 0;
        bytes_.insert(bytes_.end(), {0x21, 0xF9, 0x04});
        bytes_.push_back(static_cast<std::uint8_t>((spec.disposal & 7) << 2 | (keyed ? 1 : 0)));
        word(spec.delayCs);
        bytes_.push_back(keyed ? static_cast<std::uint8_t>(spec.transparent) : 0);
        bytes_.push_back(0);
        bytes_.push_back(0x2C);
        word(spec.x);
        word(spec.y);
        word(spec.w >= 0 ? spec.w : w_);
        word(spec.h >= 0 ? spec.h : h_);
        bytes_.push_back(0);
        bytes_.push_back(2);  // minimum code size
        std::vector<std::uint8_t> data;
        unsigned bits = 0, count = 0;
        auto code = [&](unsigned c) {
            bits |= c << count;
            count += 3;
            while (count >= 8) {
                data.push_back(bits & 255);
                bits >>= 8;
                count -= 8;
            }
        };
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i % 2 == 0) code(4);  // clear
            code(static_cast<unsigned>(indices[i]));
        }
        code(5);  // end of information
        if (count > 0) data.push_back(bits & 255);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            bytes_.push_back(static_cast<std::uint8_t>(n));
            bytes_.insert(bytes_.end(), data.begin() + at, data.begin() + at + n);
        }
        bytes_.push_back(0);
    }
    // The whole file, with its trailer.
    std::string bytes() const {
        std::string out(bytes_.begin(), bytes_.end());
        out.push_back(0x3B);
        return out;
    }
    bool save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        const std::string b = bytes();
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
        return static_cast<bool>(out);
    }

  private:
    void put(const char* s) {
        for (; *s != '\0'; ++s) bytes_.push_back(static_cast<std::uint8_t>(*s));
    }
    void word(int v) {
        bytes_.push_back(v & 255);
        bytes_.push_back((v >> 8) & 255);
    }
    int w_, h_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace test_gif
