// Scene 3: the deck editor. Left click adds a copy of a card, right click
// removes one, reset restores the default, and Enter confirms a deck of 22 to
// 25 cards for the next battle. Confirming is the only way out.
#include "scenes/deck_editor.h"

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr kit::Colour kWhite = kit::colour(255, 255, 255);
constexpr kit::Colour kHintPink = kit::colour(255, 230, 255);
constexpr kit::Colour kRefusedHintColour = kit::colour(255, 240, 150);
constexpr int kRefusedHintSize = 24;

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

// A button's picture, and its lit picture over it while hovered.
void drawButton(IntPoint centre, int picture, int hoverPicture) {
    kit::drawRotated(centre.x, centre.y, 1.0, 0.0, picture, false);
    if (buttonHovered(centre)) kit::drawRotated(centre.x, centre.y, 1.0, 0.0, hoverPicture, false);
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
        kit::drawRotated(slot.x, slot.y, 1.0, 0.0, im.cards[i], false);
    }
    drawButton(kDeckEnterButton, im.enter, im.enterHover);
    drawButton(kDeckResetButton, im.reset, im.resetHover);

    // The main menu always leaves size 40 set; set it anyway so the editor
    // does not depend on what was drawn before it.
    kit::setFontSize(kLabelTextSize);
    kit::drawText(20, 400, "デッキ枚数", kWhite);
    kit::drawText(20, 480, "左クリックでカード＋", kHintPink);
    kit::drawText(20, 520, "右クリックでカード－", kHintPink);
    for (int i = 0; i < kCardKinds; ++i) {
        const IntPoint slot = deckCardSlot(i);
        kit::drawNumber(slot.x + kDeckCountOffset, slot.y, e.cardCounts[i], kWhite);
    }
    kit::drawNumber(250, 400, e.deckTotal, kWhite);
    kit::drawText(320, 400, "/ 25", kWhite);
    if (e.refused) {
        // Under the cards' second row, clear of the reset button.
        kit::setFontSize(kRefusedHintSize);
        kit::drawText(20, 335, kDeckRefusedHint, kRefusedHintColour);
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
            if (e.deckTotal < kDeckSize && e.cardCounts[i] < kMaxCopies) e.cardCounts[i] += 1;
        } else if (rightClicked()) {
            if (e.cardCounts[i] > 0) e.cardCounts[i] -= 1;
        }
    }

    e.deckTotal = cappedTotal(e);
    const bool sizeAllowed = e.deckTotal >= kMinConfirmedDeck && e.deckTotal <= kDeckSize;
    if (sizeAllowed) e.refused = false;

    if (buttonHovered(kDeckEnterButton)) {
        if (!sizeAllowed && leftClicked()) e.refused = true;
        if (sizeAllowed && leftClicked()) {
            writeConfirmedDeck(e);
            restoreDefault(e);
            playEffect(effect::Back);
            playMusic(track::Menu);
            useEditedDeck = 1;
            return SceneMenu;
        }
    } else if (buttonHovered(kDeckResetButton) && leftClicked()) {
        restoreDefault(e);
    }
    return SceneDeck;
}
