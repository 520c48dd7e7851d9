// Where the front end's buttons and boxes sit: centres in window pixels,
// fixed for the whole run. The screens draw and hit-test at these, and the
// headless bot clicks on them.
#pragma once

#include <cstdint>

struct IntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The main menu's and the mode screen's buttons: the upper one 256 wide, the
// lower one 300.
inline constexpr IntPoint kUpperButton{190, 70};
inline constexpr IntPoint kLowerButton{210, 340};
// The role screen's HOST and GUEST buttons, both 256 wide, at the upper
// button's x.
inline constexpr IntPoint kHostButton = kUpperButton;
inline constexpr IntPoint kGuestButton{kUpperButton.x, kLowerButton.y};
// Below them, 460 wide: two players at this one screen.
inline constexpr IntPoint kHotseatButton{250, 480};

// The result screen's もういちど after a network battle, 300 wide, below its prompt.
inline constexpr IntPoint kAgainButton{160, 480};

// The four octet boxes of the HOST and GUEST screens, one above the other.
inline constexpr std::int32_t kAddressBoxX = 200;
inline constexpr std::int32_t kAddressBoxY[4] = {120, 240, 360, 480};

// The opponent screen's six buttons: types 1..3 down the first column,
// 4..6 down the second.
inline constexpr std::int32_t kOpponentColumnX[2] = {100, 400};
inline constexpr std::int32_t kOpponentRowY[3] = {100, 300, 500};

// The deck editor: cards 0..4 in the upper row, 5..9 in the lower one, each
// with its count 60 pixels to its right; Enter, and reset 125 pixels above it.
constexpr IntPoint deckCardSlot(int card) {
    return card < 5 ? IntPoint{60 + 160 * card, 80} : IntPoint{60 + 160 * (card - 5), 240};
}
inline constexpr std::int32_t kDeckCountOffset = 60;
inline constexpr IntPoint kDeckEnterButton{700, 500};
inline constexpr IntPoint kDeckResetButton{kDeckEnterButton.x, kDeckEnterButton.y - 125};
