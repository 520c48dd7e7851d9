// The one message two games exchange: 8 bytes, back to back in the TCP stream.
// On the wire: value, then kind, each a little-endian two's-complement int32.
#pragma once

#include <array>
#include <cstdint>

// Every kind a game sends. A receiver consumes a kind it does not handle and
// ignores it, so a newer kind (PickUndone) does no harm to an older game.
enum class NetKind : std::int32_t {
    DefenseOperator1 = 1,  // operator index 0..3
    DefenseNumber1 = 2,    // card value 0..9
    DefenseOperator2 = 3,
    DefenseNumber2 = 4,
    DefenseOperator3 = 5,
    DefenseNumber3 = 6,
    DefenseOperator4 = 7,
    DefenseNumber4 = 8,
    DefensePass = 9,     // 1
    DefenseResult = 10,  // the attack value after the defence
    AttackNumber1 = 12,  // card value 0..9
    AttackOperator1 = 13,
    AttackNumber2 = 14,
    AttackOperator2 = 15,
    AttackNumber3 = 16,
    AttackOperator3 = 17,
    AttackNumber4 = 18,
    AttackOperator4 = 19,
    AttackNumber5 = 20,
    AttackEmpty = 21,   // 0
    AttackResult = 22,  // the attack or recovery value
    CardDrawn = 24,     // operator position 0..3 given up for a card
    RecoverMode = 25,   // 1 recover, 0 attack
    PickUndone = 26,    // the kind of the earliest pick an undo took back
    Hello = 27,         // the sender's protocol version, once, as soon as it connects
    PlayAgain = 28,     // 1: the player chose もういちど on the result screen
};

// The version a Hello carries. A peer that sends no Hello speaks version 1,
// the format from before the greeting, which this game still plays.
constexpr std::int32_t kNetProtocolVersion = 2;
constexpr std::int32_t kNetVersionUngreeted = 1;

// kind holds whatever arrived: a value outside the list above is possible.
struct NetMessage {
    NetKind kind = NetKind{0};
    std::int32_t value = 0;
};

constexpr int kNetMessageBytes = 8;
using NetMessageBytes = std::array<std::uint8_t, kNetMessageBytes>;

NetMessageBytes encodeNetMessage(const NetMessage& message);
NetMessage decodeNetMessage(const NetMessageBytes& bytes);
