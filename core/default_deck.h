// The deck every battle plays unless it takes the one confirmed in the deck
// editor. The battle deals from it in this order; the editor starts from the
// same cards, counted by value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game_globals.h"

constexpr std::array<std::int32_t, kDeckSize> kDefaultDeck = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
                                                              5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 0, 0};

// Copies of each card value 0..9 in kDefaultDeck.
constexpr std::array<int, 10> kDefaultDeckCopies = [] {
    std::array<int, 10> copies{};
    for (std::int32_t value : kDefaultDeck) copies[static_cast<std::size_t>(value)] += 1;
    return copies;
}();
