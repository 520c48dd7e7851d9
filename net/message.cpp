#include "net/message.h"

namespace {

// Byte by byte, so neither the machine's byte order nor a struct's padding
// can change what travels.
void putInt32(std::uint8_t* out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt32(const std::uint8_t* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);  // two's complement (guaranteed since C++20)
}

}  // namespace

NetMessageBytes encodeNetMessage(const NetMessage& message) {
    NetMessageBytes bytes{};
    putInt32(bytes.data(), message.value);
    putInt32(bytes.data() + 4, static_cast<std::int32_t>(message.kind));
    return bytes;
}

NetMessage decodeNetMessage(const NetMessageBytes& bytes) {
    NetMessage message;
    message.value = getInt32(bytes.data());
    message.kind = static_cast<NetKind>(getInt32(bytes.data() + 4));
    return message;
}
