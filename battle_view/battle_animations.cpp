/*
 * Per-frame steppers and drawers for battle animations: two looping effect strips, a portrait
 * shake, the hand card pulse, turn-overs, cards sliding into the hand and turn banners. Every
 * stepper takes its counters by reference and changes them only when called, so an animation that
 * is not drawn stays still. Turn-overs share stepFlip: drawFlip draws each frame, and drawCardTurn
 * picks the card face. stepCardSlide starts a card's turn-over by setting cardFlipping and
 * flipRect, and drawCardTurn clears the hidden and reveal flags when the turn-over finishes.
 */
#include "battle_view/battle_animations.h"

#include <algorithm>
#include <cstdio>

namespace {

// Slot s of the recover cycle: eight quiet slots before the glow, so a long
// heal reads as pulses rather than a constant shimmer. Cells 17..19 stay unused.
constexpr int kRecoverQuietSlots = 8;

int cardImageOf(const std::int32_t (&cardImages)[kCardValueCount], int value) {
    // A value that is not a card value gives -1, so cardImages is never indexed out of range.
    return isCardValue(value) ? cardImages[value] : -1;
}

void stretch(const ScreenRect& r, int inset, int image) {
    // The inset narrows the image only horizontally; top and bottom stay fixed.
    kit::drawStretched(r.left + inset, r.top, r.right - inset, r.bottom, image, false);
}

}  // namespace

// ---- effect strips ------------------------------------------------------------

void drawAttackEffect(EffectStrips& strips, int x, int y) {
    // Each cell lasts four frames: frame 37 gives cell 9. A cell number outside the strip draws
    // nothing, so the sparks pause.
    const int cell = strips.attackFrame / kEffectFramesPerCell;
    // Cells 13 and 14 of the cycle do not exist: the sparks pause.
    if (cell >= 0 && cell < kAttackCellCount) {
        kit::drawRotated(x, y, kAttackEffectScale, 0.0, strips.attackCells[cell], true);
    }
    // The counter wraps to 0 at the end of the 60-frame cycle, and also if it was ever negative.
    if (++strips.attackFrame >= kAttackEffectCycle || strips.attackFrame < 0) {
        strips.attackFrame = 0;
    }
}

int recoverSlotCell(int slot) {
    // Slot 8 gives cell 0 and slot 24 gives cell 16. Slots below 8 or from 25 up give -1.
    if (slot < kRecoverQuietSlots || slot >= kRecoverSlotCount) return -1;
    return slot - kRecoverQuietSlots;
}

void showRecoverEffectFromItsFirstCell(EffectStrips& strips) {
    // Frame 32 is slot 8, the first slot that shows a cell, so the next draw shows cell 0.
    strips.recoverFrame = kRecoverQuietSlots * kEffectFramesPerCell;
}

void drawRecoverEffect(EffectStrips& strips, int x, int y) {
    const int cell = recoverSlotCell(strips.recoverFrame / kEffectFramesPerCell);
    if (cell >= 0 && cell < kRecoverCellCount) {
        kit::drawRotated(x, y, kRecoverEffectScale, 0.0, strips.recoverCells[cell], true);
    }
    if (++strips.recoverFrame >= kRecoverEffectCycle || strips.recoverFrame < 0) {
        strips.recoverFrame = 0;
    }
}

// ---- portrait shake -----------------------------------------------------------

int stepShake(std::int32_t& x, std::int32_t& step, int restX) {
    // The step reverses only after x has passed the reach, so the shake overshoots by up to one
    // step. Example: restX 100 and step 2 go 104, 106, then turn back to 104.
    if (x > restX + kShakeReach || x < restX - kShakeReach) step = -step;
    x += step;
    return x;
}

// ---- hand card pulse ------------------------------------------------------------

float stepCardPulse(float& slotScale, float& pulseScale, float& step) {
    // As with the shake, the scale goes past a bound by up to one step before the step turns.
    if (slotScale > kPulseHigh || slotScale < kPulseLow) step = -step;
    slotScale = slotScale + step;
    pulseScale = slotScale;
    return slotScale;
}

// ---- turn-overs ---------------------------------------------------------------------

FlipFrame stepFlip(std::int32_t& width, std::int32_t& step, std::uint8_t& flipping) {
    // outgoing is read before any reversal. With step 2 the width goes 2..52 outgoing, turns at
    // 52, then 50..0 incoming: 26 frames each way.
    width += step;
    FlipFrame frame;
    frame.outgoing = step > 0;
    frame.inset = width;
    if (width > kFlipTurnInset) {
        step = -step;
    } else if (width <= 0) {
        // The step is turned positive again and the width pinned at 0, so the next turn-over
        // starts by narrowing the outgoing face.
        step = -step;
        width = 0;
        flipping = 0;
        frame.finished = true;
    }
    return frame;
}

FlipFrame drawFlip(const ScreenRect& rect, std::int32_t& width, std::int32_t& step,
                   std::uint8_t& flipping, int outgoingImage, int incomingImage) {
    const FlipFrame frame = stepFlip(width, step, flipping);
    stretch(rect, frame.inset, frame.outgoing ? outgoingImage : incomingImage);
    return frame;
}

void drawCardTurn(DrawAnim& anim, int lastDrawCount, int lastHandValue, int cardBackImage,
                  const std::int32_t (&cardImages)[kCardValueCount]) {
    // While a second drawn card is still to come, the first drawn value is the face; otherwise the
    // last card of the hand is.
    const int faceValue = lastDrawCount == 1 ? anim.drawnValues[0] : lastHandValue;
    const FlipFrame frame =
        drawFlip(anim.flipRect, anim.cardFlipWidth, anim.cardFlipStep, anim.cardFlipping,
                 cardBackImage, cardImageOf(cardImages, faceValue));
    if (frame.finished) {
        // The hand draws the card itself from the next frame on.
        anim.hiddenAtEnd = 0;
        anim.revealPending = 0;
    }
}

void drawCardTurn(BattleCore& b, const BattleImages& images,
                  const std::vector<std::int32_t>& hand) {
    // The min keeps the index inside the vector even if handCount runs ahead of it. An empty hand
    // gives -1, which draws no face image.
    const int count = std::min<int>(b.rules.handCount, static_cast<int>(hand.size()));
    const int lastValue = count > 0 ? hand[count - 1] : -1;
    drawCardTurn(b.anims.drawAnim, b.rules.lastDrawCount, lastValue, images.cardBackImage,
                 images.cardImages);
}

// ---- cards sliding into the hand ---------------------------------------------------

void stepCardSlide(DrawAnim& anim, std::int32_t& lastDrawCount, std::int32_t& drawCardX,
                   int handCount, const ScreenPoint (&slots)[kHandLimit], int cardBackImage) {
    // The new cards are the last of the hand; keep the slot inside the table
    // even if the count is off.
    const int lastSlot = std::clamp(handCount - 1, 0, kHandLimit - 1);
    const int lastX = slots[lastSlot].x;
    // Every card slides along the row of slot 0.
    const int y = slots[0].y;
    const int slotGap = kHandSlotGap;

    // With two cards, the first stops one slot short of the last slot. Example: lastX 700 and gap
    // 110 stop it once x drops below 590.
    if (lastDrawCount == 2) {
        drawCardX -= kSlideSpeed;
        if (drawCardX >= lastX - slotGap) {
            kit::drawRotated(drawCardX, y, 1.0, 0.0, cardBackImage, false);
        } else {
            // Arrived at the slot before last: turn it over there, the second waits.
            anim.flipRect = {lastX - slotGap - kCardHalfWidth, y - kCardHalfHeight,
                             lastX - slotGap + kCardHalfWidth, y + kCardHalfHeight};
            anim.cardFlipping = 1;
            anim.hiddenAtEnd = 2;
            anim.revealPending = 1;
            drawCardX = kSlideStart;
            lastDrawCount = 1;
        }
    }
    // While the first card is still turning, cardFlipping is 1, so the second card does not move.
    if (anim.cardFlipping == 0 && lastDrawCount == 1) {
        drawCardX -= kSlideSpeed;
        if (drawCardX >= lastX) {
            kit::drawRotated(drawCardX, y, 1.0, 0.0, cardBackImage, false);
        } else {
            anim.flipRect = {lastX - kCardHalfWidth, y - kCardHalfHeight, lastX + kCardHalfWidth,
                             y + kCardHalfHeight};
            anim.cardFlipping = 1;
            anim.hiddenAtEnd = 1;
            drawCardX = kSlideStart;
            lastDrawCount = 0;
        }
    }
}

// ---- turn banners --------------------------------------------------------------------

int stepBanner(std::int32_t& x, std::int32_t& speed, std::int32_t& hold) {
    x -= speed;
    // Past the creep line the banner moves 1 pixel a frame while the hold drops by 5: 500 / 5
    // gives 100 frames of creep.
    if (x <= kBannerCreepX) {
        speed = 1;
        hold -= kBannerHoldStep;
    }
    // After the hold runs out, x is still past the creep line every frame, so speed is set to 1
    // again above. This test comes second and restores full speed each time.
    if (hold <= 0) {
        hold = 0;
        speed = kBannerSpeed;
    }
    return x;
}

void restartBanner(std::int32_t& x, std::int32_t& speed, std::int32_t& hold) {
    x = kBannerStartX;
    speed = kBannerSpeed;
    hold = kBannerHold;
}

void drawBanner(int x, int frameImage, const char* text, kit::Colour textColour, int turnNumber) {
    kit::drawRotated(x + 200, 200, 0.25, 0.0, frameImage, true);
    kit::drawText(x + 70, 180, text, textColour);
    char turn[32];
    // snprintf truncates to the 32-byte buffer, so the turn text cannot overrun it.
    std::snprintf(turn, sizeof turn, "%dTurn", turnNumber);
    kit::drawText(x - 80, 180, turn, kit::colour(0, 0, 0));
}
