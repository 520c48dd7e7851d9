// The 8-byte message: what goes on the wire, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "net/message.h"

namespace {

struct WireCase {
    NetMessage message;
    NetMessageBytes bytes;  // value first, then kind, each little-endian
};

TEST(NetMessageCodec, ValueThenKindLittleEndianBothWays) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const WireCase cases[] = {
        {{NetKind::AttackNumber1, 7}, {0x07, 0, 0, 0, 0x0C, 0, 0, 0}},
        {{NetKind::AttackResult, -12}, {0xF4, 0xFF, 0xFF, 0xFF, 0x16, 0, 0, 0}},
        {{NetKind::DefenseResult, kMin}, {0, 0, 0, 0x80, 0x0A, 0, 0, 0}},
        {{NetKind::RecoverMode, kMax}, {0xFF, 0xFF, 0xFF, 0x7F, 0x19, 0, 0, 0}},
        {{NetKind::PickUndone, 13}, {0x0D, 0, 0, 0, 0x1A, 0, 0, 0}},
        {{NetKind::DefensePass, 1}, {0x01, 0, 0, 0, 0x09, 0, 0, 0}},
        {{NetKind::CardDrawn, 0x01020304}, {0x04, 0x03, 0x02, 0x01, 0x18, 0, 0, 0}},
        // Kinds nobody sends arrive as they are, for the receiver to ignore.
        {{NetKind{99}, 0}, {0, 0, 0, 0, 0x63, 0, 0, 0}},
        {{NetKind{-2}, -1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.message.kind)) + " value " +
                     std::to_string(c.message.value));
        EXPECT_EQ(encodeNetMessage(c.message), c.bytes);
        const NetMessage back = decodeNetMessage(c.bytes);
        EXPECT_EQ(back.kind, c.message.kind);
        EXPECT_EQ(back.value, c.message.value);
    }
}

}  // namespace
