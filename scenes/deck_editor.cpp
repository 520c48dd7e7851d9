// Scene 3: the deck editor. Left click adds a copy of a card, right click
// removes one, reset restores the default, and Enter confirms a deck of 22 to
// 25 cards for the next battle. Confirming is the only way out.
#include "scenes/deck_editor.h"

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "core/ruby.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
constexpr kit::Colour kWhite = kit::colour(255, 255, 255);
constexpr kit::Colour kHintPink = kit::colour(255, 230, 255);
constexpr kit::Colour kRefusedHintColour = kit::colour(255, 240, 150);
constexpr int kRefusedHintSize = 24;
constexpr int kRangeTextSize = 28;
constexpr int kRubySize = 16;
constexpr int kDimmed = 110;

int countedCards(const DeckEditor& e) {
    int sum = 0;
    for (int count : e.cardCounts) sum += count;
    return sum;
}

int cappedTotal(const DeckEditor& e) {
    const int sum = countedCards(e);
    return sum > kDeckSize ? kDeckSize : sum;
}

void restoreDefault(DeckEditor& e) {
    e.cardCounts = kDefaultDeckCopies;
}

bool buttonHovered(IntPoint centre) {
    return hit150x64(centre.x, centre.y, input.mouseX, input.mouseY);
}

// A button's picture, and its lit picture over it while hovered; a dimmed
// button does not light up.
void drawButton(IntPoint centre, int picture, int hoverPicture, bool dimmed = false) {
    if (dimmed) kit::setBrightness(kDimmed, kDimmed, kDimmed);
    kit::drawRotated(centre.x, centre.y, 1.0, 0.0, picture, false);
    if (dimmed) {
        kit::setBrightness(255, 255, 255);
        return;
    }
    if (buttonHovered(centre)) kit::drawRotated(centre.x, centre.y, 1.0, 0.0, hoverPicture, false);
}

bool sizeAllowed(int total) {
    return total >= kMinConfirmedDeck && total <= kDeckSize;
}

// Left and right of its place, fading out over the shake.
int shakeOffset(const DeckEditor& e, int card) {
    if (card != e.shakeCard || e.shakeFrames <= 0) return 0;
    const int amplitude = kDeckShakeAmplitude * e.shakeFrames / kDeckShakeFrames;
    return e.shakeFrames % 2 == 0 ? amplitude : -amplitude;
}

bool overAnyCard() {
    for (int i = 0; i < kCardKinds; ++i) {
        const IntPoint slot = deckCardSlot(i);
        if (hit100x150(slot.x, slot.y, input.mouseX, input.mouseY)) return true;
    }
    return false;
}
}  // namespace

void writeConfirmedDeck(const DeckEditor& e) {
    int slot = 0;
    for (int value = 0; value < kCardKinds; ++value) {
        for (int k = 0; k < e.cardCounts[value] && slot < kDeckSize; ++k) deckCards[slot++] = value;
    }
    while (slot < kDeckSize) deckCards[slot++] = -1;
}

void loadDeckEditor(FrontEnd& fe) {
    DeckEditorPictures& im = fe.images.deck;
    for (int i = 0; i < kCardKinds; ++i) loadPictureLater(im.cards[i], assets::kCardFaces[i]);
    loadPictureLater(im.enter, assets::kEnterButton[0]);
    loadPictureLater(im.enterHover, assets::kEnterButton[1]);
    loadPictureLater(im.reset, assets::kResetButton[0]);
    loadPictureLater(im.resetHover, assets::kResetButton[1]);
}

void drawDeckEditor(FrontEnd& fe) {
    const DeckEditor& e = fe.deck;
    const DeckEditorPictures& im = fe.images.deck;
    kit::drawImage(0, 0, fe.images.pictures[picture::DeckEditorBackground], false);
    for (int i = 0; i < kCardKinds; ++i) {
        const IntPoint slot = deckCardSlot(i);
        kit::drawRotated(slot.x + shakeOffset(e, i), slot.y, 1.0, 0.0, im.cards[i], false);
    }
    drawButton(kDeckEnterButton, im.enter, im.enterHover, !sizeAllowed(e.deckTotal));
    drawButton(kDeckResetButton, im.reset, im.resetHover);

    // The main menu always leaves size 40 set; set it anyway so the editor
    // does not depend on what was drawn before it.
    kit::setFontSize(kLabelTextSize);
    kit::drawText(20, 400, "デッキ枚数", kWhite);
    // まいすう over 枚数 (after デッキ, three full-width characters in).
    drawRuby({20 + 3 * kLabelTextSize, 400, kLabelTextSize, 2}, "まいすう", kRubySize, kWhite);
    kit::drawText(20, 480, "左クリックでカード＋", kHintPink);
    kit::drawText(20, 520, "右クリックでカード－", kHintPink);
    for (int i = 0; i < kCardKinds; ++i) {
        const IntPoint slot = deckCardSlot(i);
        kit::drawNumber(slot.x + kDeckCountOffset, slot.y, e.cardCounts[i], kWhite);
    }
    kit::drawNumber(250, 400, e.deckTotal, kWhite);
    kit::setFontSize(kRangeTextSize);
    kit::drawText(310, 400 + kLabelTextSize - kRangeTextSize, kDeckSizeRange,
                  sizeAllowed(e.deckTotal) ? kWhite : kRefusedHintColour);
    kit::setFontSize(kLabelTextSize);
    // Under the cards' second row, clear of the reset button: why the last
    // click did nothing (a refused copy first, as the newer of the two).
    const char* refusal = e.addRefused == DeckEditor::Refusal::DeckFull   ? kDeckFullHint
                          : e.addRefused == DeckEditor::Refusal::CardFull ? kCardFullHint
                          : e.refused                                     ? kDeckRefusedHint
                                                                          : nullptr;
    if (refusal != nullptr) {
        kit::setFontSize(kRefusedHintSize);
        kit::drawText(20, 335, refusal, kRefusedHintColour);
        kit::setFontSize(kLabelTextSize);
    }
}

SceneId updateDeckEditor(FrontEnd& fe) {
    DeckEditor& e = fe.deck;
    // The total left by the previous visit may be stale (a confirmation puts
    // the counts back to the default); counting afresh keeps a first-frame
    // click from adding a 26th card.
    e.deckTotal = cappedTotal(e);

    for (int i = 0; i < kCardKinds; ++i) {
        const IntPoint slot = deckCardSlot(i);
        if (!hit100x150(slot.x, slot.y, input.mouseX, input.mouseY)) continue;
        if (leftClicked()) {
            if (e.deckTotal < kDeckSize && e.cardCounts[i] < kMaxCopies) {
                e.cardCounts[i] += 1;
                e.addRefused = DeckEditor::Refusal::None;
            } else {
                // No room for it: a short sound, the card shakes and a line says why.
                playEffect(effect::Back);
                e.shakeCard = i;
                e.shakeFrames = kDeckShakeFrames;
                e.addRefused = e.deckTotal >= kDeckSize ? DeckEditor::Refusal::DeckFull
                                                        : DeckEditor::Refusal::CardFull;
            }
        } else if (rightClicked()) {
            if (e.cardCounts[i] > 0) e.cardCounts[i] -= 1;
            e.addRefused = DeckEditor::Refusal::None;
        }
    }

    e.deckTotal = cappedTotal(e);
    const bool allowed = sizeAllowed(e.deckTotal);
    if (allowed) e.refused = false;

    // A right click beside the cards and buttons leaves as Enter would.
    const bool enterClicked = buttonHovered(kDeckEnterButton) && leftClicked();
    const bool leaveClicked = rightClicked() && !overAnyCard() &&
                              !buttonHovered(kDeckEnterButton) && !buttonHovered(kDeckResetButton);
    if (enterClicked || leaveClicked) {
        if (!allowed) e.refused = true;
        if (allowed) {
            // The counts stay as confirmed: the next visit shows the deck saved.
            writeConfirmedDeck(e);
            e.addRefused = DeckEditor::Refusal::None;
            playEffect(effect::Back);
            playMusic(track::Menu);
            useEditedDeck = 1;
            return SceneMenu;
        }
    } else if (buttonHovered(kDeckResetButton) && leftClicked()) {
        restoreDefault(e);
        e.addRefused = DeckEditor::Refusal::None;
    }
    if (e.shakeFrames > 0) e.shakeFrames -= 1;
    return SceneDeck;
}
