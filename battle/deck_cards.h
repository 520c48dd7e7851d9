// The battle's deck: its size, the deck every battle plays unless it takes
// the one confirmed in the deck editor, and that confirmed deck. The battle
// deals from the default deck in this order; the editor starts from the same
// cards, counted by value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kDeckSize = 25;

// The deck confirmed in the deck editor: card values 0..9 in ascending order,
// then -1 in every empty slot. useEditedDeck = 1 hands it to the next battle.
// Process-wide (battle/deck.cpp); the reset (app/state_reset.h) clears them.
extern std::int32_t deckCards[kDeckSize];
extern std::uint8_t useEditedDeck;

constexpr std::array<std::int32_t, kDeckSize> kDefaultDeck = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
                                                              5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 0, 0};

// Copies of each card value 0..9 in kDefaultDeck.
constexpr std::array<int, 10> kDefaultDeckCopies = [] {
    std::array<int, 10> copies{};
    for (std::int32_t value : kDefaultDeck) copies[static_cast<std::size_t>(value)] += 1;
    return copies;
}();
