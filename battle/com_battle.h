// The battle against the computer: one record plus the player's hand and the
// draw pile. Every field starts at its per-battle reset value; image handles
// and colours are filled once at start-up and survive every reset.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/globals.h"
#include "kit/kit.h"

// ---- cards and operators ---------------------------------------------------

// Card codes: number cards carry their value 0..9, operators are 90..93.
constexpr int kCardMinValue = 0;
constexpr int kCardMaxValue = 9;
constexpr int kCardValueCount = 10;
constexpr int kCodePlus = 90;
constexpr int kCodeMinus = 91;
constexpr int kCodeTimes = 92;
constexpr int kCodeDivide = 93;

// Operator index: the second numbering that picks voices, glyphs and the
// computer's stocks. Not the card-code order.
constexpr int kOpPlus = 0;
constexpr int kOpTimes = 1;
constexpr int kOpMinus = 2;
constexpr int kOpDivide = 3;
constexpr int kOperatorCount = 4;

constexpr bool isCardValue(int v) {
    return v >= kCardMinValue && v <= kCardMaxValue;
}
constexpr bool isOperatorIndex(int i) {
    return i >= 0 && i < kOperatorCount;
}

// Card code to operator index without touching any record; -1 for other codes.
int operatorIndexForCode(int code);
// Operator index to card code; -1 for other indices.
int operatorCodeForIndex(int index);

// ---- battle constants -------------------------------------------------------

constexpr int kHandLimit = 7;
constexpr int kOpeningHand = 5;
constexpr int kStartStock = 3;
constexpr int kStartHp = 25;
constexpr int kRecoverUsesPerBattle = 2;
constexpr int kMaxAttackNumbers = 5;
constexpr int kMaxDefenseNumbers = 4;
constexpr int kExprSlotCount = 7;  // number slots; 0..4 are used
constexpr int kInputCooldownFrames = 140;

// The deck every battle plays unless it takes the edited deck.
constexpr std::int32_t kDefaultDeck[kDeckSize] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
                                                  5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 0, 0};

// ---- records ----------------------------------------------------------------

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One of the player's operators; kept in card-code order plus, minus, times, divide.
struct OperatorSlot {
    std::int32_t code = kCodePlus;
    std::int32_t stock = kStartStock;
    std::int32_t order = 0;      // 0 = not in the expression, 1..4 = position
    std::uint8_t available = 1;  // each operator at most once per expression
    std::int32_t refillPending = 0;
};

struct ExprPanel {
    std::int32_t playerLineY = 280;
    std::int32_t comLineY = 150;
    ScreenRect badgeRect{15, 50, 115, 100};
};

struct DrawAnim {
    ScreenRect flipRect{};
    std::int32_t hiddenAtEnd = 0;
    std::int32_t revealPending = 0;
    std::int32_t drawnValues[2] = {0, 0};
    std::int32_t badgeFlipWidth = 0;
    std::int32_t cardFlipWidth = 0;
    std::int32_t badgeFlipStep = 2;
    std::int32_t cardFlipStep = 2;
    std::uint8_t badgeFlipping = 0;
    std::uint8_t cardFlipping = 0;
};

struct BannerAnim {
    std::int32_t playerBannerX = 640;
    std::int32_t playerBannerSpeed = 40;
    std::int32_t playerBannerHold = 500;
    std::uint8_t comBannerActive = 0;
    std::int32_t comBannerX = 640;
    std::int32_t comBannerSpeed = 40;
    std::int32_t comBannerHold = 500;
};

struct HpBar {
    std::int32_t playerBarLeft = 100;
    std::int32_t playerBarTop = 400;
    std::int32_t playerBarEnd = 450;
    std::int32_t playerBarBottom = 432;
    std::int32_t comBarEnd = 350;
    std::int32_t comBarTop = 0;
    std::int32_t comBarRight = 700;
    std::int32_t comBarBottom = 32;
};

struct ExprSlotCard {
    std::int32_t handIndex = 0;
    std::uint8_t filled = 0;
};

// Fields in their fixed order, each initialised to its reset value.
struct ComBattle {
    std::int32_t handCount = kOpeningHand;
    std::int32_t lastDrawCount = 0;
    std::int32_t drawCardX = 800;
    std::int32_t pendingDraw = 0;
    std::int32_t exprNumberCount = 0;
    float handCardScale[8] = {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f};
    float handCardScaleStep = 0.01f;
    OperatorSlot operators[kOperatorCount] = {
        {kCodePlus}, {kCodeMinus}, {kCodeTimes}, {kCodeDivide}};
    std::int32_t operatorStockDraft[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                       kStartStock};
    std::int32_t foldCount = 0;
    std::int32_t evalNumbers[kMaxAttackNumbers] = {};
    std::int32_t evalOperators[kOperatorCount] = {};
    std::int32_t defenseOperatorCount = 0;
    std::uint8_t playerDefendedEmpty = 0;
    std::uint8_t comDefendedEmpty = 0;
    std::int32_t deckList[kDeckSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t deck[kDeckSize] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
                                    5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 0, 0};
    ScreenPoint playerHandSlots[kHandLimit] = {{60, 515},  {170, 515}, {280, 515}, {390, 515},
                                               {500, 515}, {610, 515}, {720, 515}};
    ScreenPoint comHandSlots[kHandLimit] = {{490, 75}, {520, 75}, {550, 75}, {580, 75},
                                            {610, 75}, {640, 75}, {670, 75}};
    ScreenPoint operatorButtons[kOperatorCount] = {{125, 370}, {245, 370}, {365, 370}, {485, 370}};
    std::uint8_t* dealFlags = nullptr;  // only set while a shuffle runs
    std::int32_t exprNumbers[kExprSlotCount] = {-1, -1, -1, -1, -1, -1, -1};
    std::int32_t exprOperators[kOperatorCount] = {-1, -1, -1, -1};
    ScreenPoint decideButton{700, 350};
    ScreenPoint recoverButton{670, 250};
    ScreenPoint drawButton{730, 250};
    std::int32_t cardImages[kCardValueCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t operatorImages[kOperatorCount] = {-1, -1, -1, -1};
    std::int32_t operatorAnimImages[kOperatorCount] = {-1, -1, -1, -1};
    std::int32_t turnBadgeImages[2] = {-1, -1};
    kit::Colour colours[3] = {};
    std::int32_t deckCount = 0;
    ExprSlotCard exprSlotCards[kExprSlotCount] = {};
    std::int32_t playerResult = 0;
    std::int32_t decideImages[2] = {-1, -1};
    std::int32_t disabledImage = -1;
    std::int32_t attackButtonImages[2] = {-1, -1};
    std::int32_t recoverButtonImages[2] = {-1, -1};
    std::int32_t drawButtonImages[2] = {-1, -1};
    std::int32_t heroImages[3] = {-1, -1, -1};
    std::int32_t opponentImages[18] = {-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t portraitFrameImage = -1;
    std::int32_t heroShakeX = 0;
    std::int32_t heroY = 340;
    std::int32_t opponentShakeX = 700;
    std::int32_t shakeStep = 3;
    std::uint8_t playerHitFlag = 0;
    std::uint8_t comHitFlag = 0;
    std::int32_t playerRecoverUses = kRecoverUsesPerBattle;
    std::uint8_t recoverMode = 0;
    std::int32_t comRecoverUses = kRecoverUsesPerBattle;
    std::uint8_t comRecovering = 0;
    std::int32_t drawReturnPhase = 0;
    std::int32_t evalAccumulator = 0;
    ScreenPoint exprCardPos[kExprSlotCount] = {};
    std::int32_t inputStep = 0;
    std::int32_t battlePhase = 0;
    std::int32_t playerHp = kStartHp;
    std::int32_t comHp = kStartHp;
    std::uint8_t hpAnimDone = 0;
    std::int32_t hpAnimApplied = 0;
    std::int32_t hpAnimFrame = 0;
    std::int32_t attackValue = 0;
    std::int32_t damageToCom = 0;
    std::int32_t comShownResult = 0;
    ExprPanel exprPanel{};
    DrawAnim drawAnim{};
    BannerAnim bannerAnim{};
    HpBar hpBar{};
    std::int32_t lifeImages[2] = {-1, -1};
    std::int32_t hpFrameImage = -1;
    std::int32_t hpBackImage = -1;
    std::int32_t cardBackImage = -1;
    std::int32_t lastOperatorIndex = 0;
    std::int32_t turnFrameImages[2] = {-1, -1};
    std::int32_t comHandCount = kOpeningHand;
    std::int32_t comExprNumberCount = 0;
    std::int32_t comOperatorStock[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                     kStartStock};
    std::int32_t comRefillPending[kOperatorCount] = {};
    std::int32_t comNumbers[4] = {};
    std::int32_t comDefenseNumbers[4] = {};
    std::int32_t comOperators[3] = {};
    std::int32_t comDefenseOperators[3] = {};
    std::int32_t comResult = 0;
    std::uint8_t playerTurn = 1;
    std::int32_t turnNumber = 1;
    std::int32_t battleResult = 0;  // 0 running, 1 the player lost, 2 the player won
    std::int32_t comAttackValue = 0;
    std::int32_t damageToPlayer = 0;
    std::int32_t damageToPlayerShown = 0;
    std::uint8_t comDefenseShown[4] = {};
    std::uint8_t comAttackShown[7] = {};
    std::uint8_t comBigDivideUsed = 0;
    std::int32_t inputCooldown = kInputCooldownFrames;
    std::int32_t inputCooldownReload = kInputCooldownFrames;
};

// The battle owns these two; comBattleRelease empties them and frees their storage.
extern std::vector<std::int32_t> playerHand;
extern std::deque<std::int32_t> drawPile;

// ---- lifecycle ----------------------------------------------------------------

// Once at start-up, before the images: every field at its reset value, empty containers.
void comBattleConstruct(ComBattle& b);
// Once at start-up: every picture of the battle, the colours and the effect strips.
void comBattleLoadImages(ComBattle& b);
// Before every battle: every field back to its reset value (pictures kept), the
// default deck restored, and the 25 cards shuffled into a fresh draw pile.
void comBattleReset(ComBattle& b);
// On the result screen, every frame; repeating it is harmless.
void comBattleRelease(ComBattle& b);

// ---- deck ---------------------------------------------------------------------

// Appends the first count deck positions to the back of drawPile in a uniformly
// random order (count is limited to 0..kDeckSize).
void shuffleAndDeal(ComBattle& b, int count);
// Replaces the reset's deal with the deck confirmed in the editor (deckCards).
void takeEditedDeck(ComBattle& b);
// Battle start: the edited deck when useEditedDeck is 1, the operators' stocks
// into the draft, and the opening hand of handCount cards from the pile.
void comBattleStart(ComBattle& b);

// Card code 90..93 to operator index, remembered in lastOperatorIndex; other
// codes give -1 and leave lastOperatorIndex as it was.
int operatorIndexOf(ComBattle& b, int code);
