// The battle core: what every battle kind shares, the computer battle and the
// network battle alike. A battle record is these parts plus what only its kind
// has; the turn steps of the player's own side and the battle screen take the
// parts, so both kinds run the same rules and draw the same screen.
//
// The player's side keeps the `player` prefix; the other side, the computer or
// the other player, is the `opponent`.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "battle/battle_phase.h"
#include "core/asset_ids.h"
#include "core/cues.h"
#include "core/default_deck.h"
#include "core/game_globals.h"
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

// Where the two battle kinds' hit-point changes part. Against another player
// both games must end every change on the same point, so the rules are
// symmetric: a healing only counts upwards (one of 0 or less ends at once), an
// attack stops as soon as a side has left 1..49, and the other side's hand
// never grows past 7. The computer battle keeps its own asymmetric rules.
enum class HpChangeRules : std::uint8_t { Computer, Player };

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
    std::uint8_t opponentBannerActive = 0;
    std::int32_t opponentBannerX = 640;
    std::int32_t opponentBannerSpeed = 40;
    std::int32_t opponentBannerHold = 500;
};

struct HpBar {
    std::int32_t playerBarLeft = 100;
    std::int32_t playerBarTop = 400;
    std::int32_t playerBarEnd = 450;
    std::int32_t playerBarBottom = 432;
    std::int32_t opponentBarEnd = 350;
    std::int32_t opponentBarTop = 0;
    std::int32_t opponentBarRight = 700;
    std::int32_t opponentBarBottom = 32;
};

struct ExprSlotCard {
    std::int32_t handIndex = 0;
    std::uint8_t filled = 0;
};

// ---- the parts ----------------------------------------------------------------

// The rules' state of both sides: hit points, the player's hand and pile
// bookkeeping, operators and expression, the phase, the turn and the result.
struct BattleRules {
    BattlePhase battlePhase = PhaseStart;
    std::int32_t inputStep = 0;
    std::uint8_t playerTurn = 1;
    std::int32_t turnNumber = 1;
    std::int32_t battleResult = OutcomeRunning;
    // The outcome the last hit-point change decided, said and taken in the
    // frame after it, once the final points have been on the screen.
    std::int32_t resultToAnnounce = OutcomeRunning;

    // The player's cards: the counts here, the cards in BattleCore's hand and pile.
    std::int32_t handCount = kOpeningHand;
    std::int32_t lastDrawCount = 0;
    std::int32_t pendingDraw = 0;
    std::int32_t drawReturnPhase = DrawReturnNone;
    std::array<std::int32_t, kDeckSize> deck = kDefaultDeck;
    std::int32_t deckList[kDeckSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t deckCount = 0;
    std::uint8_t* dealFlags = nullptr;  // only set while a shuffle runs

    // The player's operators and the expression being built.
    OperatorSlot operators[kOperatorCount] = {
        {kCodePlus}, {kCodeMinus}, {kCodeTimes}, {kCodeDivide}};
    std::int32_t operatorStockDraft[kOperatorCount] = {kStartStock, kStartStock, kStartStock,
                                                       kStartStock};
    std::int32_t exprNumberCount = 0;
    std::int32_t exprNumbers[kExprSlotCount] = {-1, -1, -1, -1, -1, -1, -1};
    std::int32_t exprOperators[kOperatorCount] = {-1, -1, -1, -1};
    ExprSlotCard exprSlotCards[kExprSlotCount] = {};
    ScreenPoint exprCardPos[kExprSlotCount] = {};
    std::int32_t defenseOperatorCount = 0;
    std::int32_t evalNumbers[kMaxAttackNumbers] = {};
    std::int32_t evalOperators[kOperatorCount] = {};

    // Values of the turn.
    std::int32_t playerResult = 0;
    std::int32_t attackValue = 0;
    std::int32_t damageToOpponent = 0;
    std::int32_t damageToPlayer = 0;
    std::int32_t damageToPlayerShown = 0;

    // Both sides' standing.
    std::int32_t playerHp = kStartHp;
    std::int32_t opponentHp = kStartHp;
    std::int32_t hpAnimApplied = 0;
    std::int32_t hpAnimFrame = 0;
    std::uint8_t playerHitFlag = 0;
    std::uint8_t opponentHitFlag = 0;
    std::int32_t playerRecoverUses = kRecoverUsesPerBattle;
    std::uint8_t recoverMode = 0;
    std::int32_t opponentRecoverUses = kRecoverUsesPerBattle;
    std::uint8_t opponentRecovering = 0;
    std::uint8_t playerDefendedEmpty = 0;
    std::uint8_t opponentDefendedEmpty = 0;
    HpChangeRules hpChangeRules = HpChangeRules::Computer;

    // The attack input sleeps while this has not dropped below 0.
    std::int32_t inputCooldown = kInputCooldownFrames;
    std::int32_t inputCooldownReload = kInputCooldownFrames;
};

// The opponent's line on the screen: its cards in hand, its attack and its
// defence with the parts already shown, and the values they came to.
// Long enough for another player's longest expressions; the computer uses
// the first parts only.
struct OpponentLine {
    std::int32_t handCount = kOpeningHand;
    std::int32_t attackNumbers[kMaxAttackNumbers] = {};  // -1 from every turn start on
    std::int32_t attackOperators[kOperatorCount] = {};
    std::uint8_t attackShown[2 * kMaxAttackNumbers - 1] =
        {};  // number 1, operator 1, number 2, ...
    std::int32_t defenseNumbers[kMaxDefenseNumbers] = {};
    std::int32_t defenseOperators[kOperatorCount] = {};
    std::uint8_t defenseShown[2 * kMaxDefenseNumbers] =
        {};                         // operator 1, number 1, operator 2, ...
    std::int32_t attackResult = 0;  // its attack or healing
    std::int32_t shownResult = 0;
};

// What moves on the screen between the rules' steps.
struct BattleAnims {
    float handCardScale[8] = {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f};
    float handCardScaleStep = 0.01f;
    std::int32_t drawCardX = 800;
    std::int32_t heroShakeX = 0;
    std::int32_t heroY = 340;
    std::int32_t opponentShakeX = 700;
    std::int32_t shakeStep = 3;
    DrawAnim drawAnim{};
    BannerAnim bannerAnim{};
    HpBar hpBar{};  // the bar ends move with the hit points
};

// Where things sit: what the input hit-tests and the screen draws at.
struct BattleLayout {
    ScreenPoint playerHandSlots[kHandLimit] = {{60, 515},  {170, 515}, {280, 515}, {390, 515},
                                               {500, 515}, {610, 515}, {720, 515}};
    ScreenPoint opponentHandSlots[kHandLimit] = {{490, 75}, {520, 75}, {550, 75}, {580, 75},
                                                 {610, 75}, {640, 75}, {670, 75}};
    ScreenPoint operatorButtons[kOperatorCount] = {{125, 370}, {245, 370}, {365, 370}, {485, 370}};
    ScreenPoint decideButton{700, 350};
    ScreenPoint recoverButton{670, 250};
    ScreenPoint drawButton{730, 250};
    ExprPanel exprPanel{};
};

// The battle's pictures and colours: loaded once at start-up, never reset.
struct BattleImages {
    std::int32_t cardImages[kCardValueCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t operatorImages[kOperatorCount] = {-1, -1, -1, -1};
    std::int32_t operatorAnimImages[kOperatorCount] = {-1, -1, -1, -1};
    std::int32_t turnBadgeImages[2] = {-1, -1};
    kit::Colour colours[3] = {};
    std::int32_t decideImages[2] = {-1, -1};
    std::int32_t disabledImage = -1;
    std::int32_t attackButtonImages[2] = {-1, -1};
    std::int32_t recoverButtonImages[2] = {-1, -1};
    std::int32_t drawButtonImages[2] = {-1, -1};
    std::int32_t heroImages[3] = {-1, -1, -1};
    std::int32_t opponentImages[18] = {-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t portraitFrameImage = -1;
    std::int32_t lifeImages[2] = {-1, -1};
    std::int32_t hpFrameImage = -1;
    std::int32_t hpBackImage = -1;
    std::int32_t cardBackImage = -1;
    std::int32_t turnFrameImages[2] = {-1, -1};
};

// Everything a battle resets, shared by both kinds. A battle record derives
// from it (a plain aggregate, nothing virtual) so the shared steps take it
// directly; a reset is a plain assignment of a fresh one.
struct BattleCore {
    BattleRules rules;
    OpponentLine opponent;
    BattleAnims anims;
    BattleLayout layout;
    // The player's cards in hand order, and the pile drawn from its front.
    // Each battle has its own; its release empties them and frees their storage.
    std::vector<std::int32_t> playerHand;
    std::deque<std::int32_t> drawPile;
    // What the rules' last steps want said and noted, in order, until whoever
    // shows the battle takes and plays them (playCues).
    Cues cues;
};
