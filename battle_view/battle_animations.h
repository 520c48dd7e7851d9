// The battle screen's animations: effect strips, portrait shakes, the hand card
// pulse, drawn cards sliding in and turning over, turn banners and the badge
// flip. Each is stepped once per drawn frame, where the animated thing is
// drawn; one that is not drawn does not move. They take the fields they step
// by reference, so they run the same on either battle kind's record.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/battle_core.h"
#include "battle/effect_strips.h"
#include "kit/kit.h"

// ---- effect strips ------------------------------------------------------------

constexpr double kAttackEffectScale = 3.0;
constexpr double kRecoverEffectScale = 1.3;
constexpr int kAttackEffectCycle = 60;    // 13 cells of 4 frames, then 8 empty frames
constexpr int kRecoverEffectCycle = 100;  // 25 slots of 4 frames
constexpr int kEffectFramesPerCell = 4;
constexpr int kRecoverSlotCount = kRecoverEffectCycle / kEffectFramesPerCell;

// Draws the current cell centred on (x, y), transparent, and advances the
// counter shared by every use of the strip.
void drawAttackEffect(EffectStrips& strips, int x, int y);
void drawRecoverEffect(EffectStrips& strips, int x, int y);
// The healing strip's cycle begins quiet; a short healing starts it at its
// first cell instead, so even one point's healing shows it.
void showRecoverEffectFromItsFirstCell(EffectStrips& strips);
// The recover cell a slot 0..24 shows: nothing (-1) for the first eight slots,
// then cells 0..16.
int recoverSlotCell(int slot);

// ---- portrait shake -----------------------------------------------------------

constexpr int kShakeReach = 5;

// One frame of a shake around restX: the step turns back once the offset has
// passed kShakeReach either way. Returns the x to draw the portrait at.
int stepShake(std::int32_t& x, std::int32_t& step, int restX);

// ---- hand card pulse ------------------------------------------------------------

constexpr float kPulseRest = 1.2f;  // a slot's stored scale while not under the mouse
constexpr float kPulseHigh = 1.2f;
constexpr float kPulseLow = 0.9f;

// One frame of the pulse of the card under the mouse: swings slotScale between
// about 0.89 and 1.21 and copies it into pulseScale. The step is shared by
// every slot, so the next card starts in the direction this one left.
float stepCardPulse(float& slotScale, float& pulseScale, float& step);

// ---- turn-overs (drawn card and turn badge) -------------------------------------

constexpr int kFlipTurnInset = 50;  // past this the narrowing face turns round

struct FlipFrame {
    bool outgoing = true;  // the face that narrows (back of a card, old badge)
    int inset = 0;         // pixels taken off both sides of the rectangle
    bool finished = false;
};

// One frame of a turn-over: 26 frames narrowing the outgoing face, 26 frames
// widening the incoming one. Clears flipping on the last frame.
FlipFrame stepFlip(std::int32_t& width, std::int32_t& step, std::uint8_t& flipping);

// Steps a turn-over and draws its frame stretched into rect (opaque).
FlipFrame drawFlip(const ScreenRect& rect, std::int32_t& width, std::int32_t& step,
                   std::uint8_t& flipping, int outgoingImage, int incomingImage);

// One frame of the drawn card turning over in anim.flipRect, while cardFlipping
// is 1. The face is the first of two drawn cards while one more is still to
// come (lastDrawCount 1), else the last card of the hand.
void drawCardTurn(DrawAnim& anim, int lastDrawCount, int lastHandValue, int cardBackImage,
                  const std::int32_t (&cardImages)[kCardValueCount]);
void drawCardTurn(BattleCore& b, const BattleImages& images, const std::vector<std::int32_t>& hand);

// ---- cards sliding into the hand ---------------------------------------------------

constexpr int kSlideStart = 800;
constexpr int kSlideSpeed = 15;
constexpr int kCardHalfWidth = 50;
constexpr int kCardHalfHeight = 75;
constexpr int kHandSlotGap = 110;  // between neighbouring hand slots

// One frame of the face-down card(s) sliding in from the right edge: of two
// cards the first stops a slot short and turns over there while the second
// waits off-screen; the last one stops in the last slot.
void stepCardSlide(DrawAnim& anim, std::int32_t& lastDrawCount, std::int32_t& drawCardX,
                   int handCount, const ScreenPoint (&slots)[kHandLimit], int cardBackImage);

// ---- turn banners --------------------------------------------------------------------

constexpr int kBannerStartX = 640;
constexpr int kBannerSpeed = 40;
constexpr int kBannerHold = 500;
constexpr int kBannerCreepX = 250;  // from here it creeps while the hold runs down
constexpr int kBannerHoldStep = 5;
constexpr int kBannerGoneX = -1000;

// One frame of a banner: moves it left, creeping once it reaches the middle
// until the hold has run down, then off at full speed. Returns the new x.
int stepBanner(std::int32_t& x, std::int32_t& speed, std::int32_t& hold);
// Back to its start, ready for its next turn.
void restartBanner(std::int32_t& x, std::int32_t& speed, std::int32_t& hold);
// A banner at x: its frame image, the turn line and "%dTurn".
void drawBanner(int x, int frameImage, const char* text, kit::Colour textColour, int turnNumber);
