#include "battle/com_battle.h"

#include <algorithm>
#include <iterator>

#include "core/asset_manifest.h"
#include "battle/effect_strips.h"

std::vector<std::int32_t> playerHand;
std::deque<std::int32_t> drawPile;

namespace {

template <typename T, std::size_t N>
void copyArray(const T (&from)[N], T (&to)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

template <std::size_t N>
void loadImages(const char* const (&paths)[N], std::int32_t (&handles)[N]) {
    for (std::size_t i = 0; i < N; ++i) handles[i] = kit::loadImage(paths[i]);
}

// What start-up loaded stays for the whole run; a reset must not lose it.
void keepStartupFields(const ComBattle& from, ComBattle& to) {
    copyArray(from.cardImages, to.cardImages);
    copyArray(from.operatorImages, to.operatorImages);
    copyArray(from.operatorAnimImages, to.operatorAnimImages);
    copyArray(from.turnBadgeImages, to.turnBadgeImages);
    copyArray(from.colours, to.colours);
    copyArray(from.decideImages, to.decideImages);
    to.disabledImage = from.disabledImage;
    copyArray(from.attackButtonImages, to.attackButtonImages);
    copyArray(from.recoverButtonImages, to.recoverButtonImages);
    copyArray(from.drawButtonImages, to.drawButtonImages);
    copyArray(from.heroImages, to.heroImages);
    copyArray(from.opponentImages, to.opponentImages);
    to.portraitFrameImage = from.portraitFrameImage;
    copyArray(from.lifeImages, to.lifeImages);
    to.hpFrameImage = from.hpFrameImage;
    to.hpBackImage = from.hpBackImage;
    to.cardBackImage = from.cardBackImage;
    copyArray(from.turnFrameImages, to.turnFrameImages);
    // The editor's last hand-over is only rewritten when a battle takes it.
    copyArray(from.deckList, to.deckList);
}

}  // namespace

int operatorIndexForCode(int code) {
    switch (code) {
        case kCodePlus:
            return kOpPlus;
        case kCodeMinus:
            return kOpMinus;
        case kCodeTimes:
            return kOpTimes;
        case kCodeDivide:
            return kOpDivide;
        default:
            return -1;
    }
}

int operatorCodeForIndex(int index) {
    switch (index) {
        case kOpPlus:
            return kCodePlus;
        case kOpMinus:
            return kCodeMinus;
        case kOpTimes:
            return kCodeTimes;
        case kOpDivide:
            return kCodeDivide;
        default:
            return -1;
    }
}

int operatorIndexOf(ComBattle& b, int code) {
    const int index = operatorIndexForCode(code);
    // The drawing indexes glyphs with lastOperatorIndex, so it only ever holds 0..3.
    if (index >= 0) b.lastOperatorIndex = index;
    return index;
}

void comBattleConstruct(ComBattle& b) {
    b = ComBattle{};
    copyArray(kDefaultDeck, b.deck);
    comBattleRelease(b);
}

void comBattleLoadImages(ComBattle& b) {
    loadImages(assets::kCardFaces, b.cardImages);
    loadImages(assets::kOperatorCards, b.operatorImages);
    loadImages(assets::kOperatorAnims, b.operatorAnimImages);
    loadImages(assets::kTurnBadges, b.turnBadgeImages);
    b.colours[0] = kit::colour(255, 50, 50);
    b.colours[1] = kit::colour(200, 200, 50);
    b.colours[2] = kit::colour(50, 50, 255);
    loadImages(assets::kDecideButton, b.decideImages);
    b.disabledImage = kit::loadImage(assets::kUsedCard);
    loadImages(assets::kAttackSwitch, b.attackButtonImages);
    loadImages(assets::kRecoverSwitch, b.recoverButtonImages);
    loadImages(assets::kDrawSwitch, b.drawButtonImages);
    loadImages(assets::kHeroPoses, b.heroImages);
    loadImages(assets::kOpponentPoses, b.opponentImages);
    b.portraitFrameImage = kit::loadImage(assets::kPortraitFrame);
    loadImages(assets::kLifeBars, b.lifeImages);
    b.hpFrameImage = kit::loadImage(assets::kHpFrame);
    b.hpBackImage = kit::loadImage(assets::kHpBack);
    b.cardBackImage = kit::loadImage(assets::kCardBack);
    loadImages(assets::kTurnFrames, b.turnFrameImages);
    loadEffectStrips(comEffectStrips);
}

void comBattleReset(ComBattle& b) {
    ComBattle fresh{};
    keepStartupFields(b, fresh);
    b = fresh;
    // An edited deck taken by the last battle must not leak into this one.
    copyArray(kDefaultDeck, b.deck);
    // Scene 11 has normally emptied both already; a reset always starts clean.
    playerHand.clear();
    drawPile.clear();
    shuffleAndDeal(b, kDeckSize);
}

void comBattleRelease(ComBattle&) {
    std::vector<std::int32_t>().swap(playerHand);
    std::deque<std::int32_t>().swap(drawPile);
}
