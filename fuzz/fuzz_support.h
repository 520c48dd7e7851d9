// What the fuzz targets share: reading a fuzz input front to back, and
// stopping the run loudly when a property breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/message.h"

namespace fuzz {

// Takes bytes off the front of the input; past its end every read gives 0.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool atEnd() const { return at_ >= size_; }
    std::uint32_t word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | byte();
        return w;
    }
    // Everything not read yet.
    std::vector<std::uint8_t> rest() {
        std::vector<std::uint8_t> out(data_ + at_, data_ + size_);
        at_ = size_;
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The whole 8-byte messages in bytes, in order; a short tail is left out.
inline std::vector<NetMessage> wholeMessages(const std::vector<std::uint8_t>& bytes) {
    std::vector<NetMessage> out;
    for (std::size_t at = 0; at + kNetMessageBytes <= bytes.size(); at += kNetMessageBytes) {
        NetMessageBytes m{};
        for (int i = 0; i < kNetMessageBytes; ++i) m[i] = bytes[at + i];
        out.push_back(decodeNetMessage(m));
    }
    return out;
}

// A broken property is a finding: libFuzzer keeps the input that got here.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

inline void require(bool holds, const std::string& what) {
    if (!holds) fail(what);
}

}  // namespace fuzz
