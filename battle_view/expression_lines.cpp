#include "battle_view/expression_lines.h"

#include <algorithm>
#include <vector>

#include "core/input.h"

namespace {

const kit::Colour kWhite = kit::colour(255, 255, 255);
constexpr const char* kEquals = "＝";

struct OperatorGlyph {
    const char* text;
    kit::Colour colour;
};

// By operator index: plus, times, minus, divide.
const OperatorGlyph kGlyphs[kOperatorCount] = {
    {"＋", kit::colour(0, 255, 255)},
    {"×", kit::colour(255, 0, 0)},
    {"－", kit::colour(255, 255, 0)},
    {"÷", kit::colour(0, 255, 0)},
};

// Columns of an attack row by its step (or, for the opponent, its number
// count): N1, O1, N2, O2, ... The row tightens as it grows so it never
// reaches the "＝" at 400.
constexpr int kAttackColumns[kMaxAttackNumbers][9] = {
    {200},
    {100, 200, 300},
    {50, 100, 150, 200, 250},
    {50, 90, 130, 170, 210, 250, 290},
    {35, 70, 105, 140, 175, 210, 245, 280, 315},
};

// Columns of the player's defence by step: O1, N1, O2, N2, ... after the
// incoming value at the start of the line.
constexpr int kDefenseColumns[kMaxAttackNumbers][8] = {
    {},
    {200, 300},
    {100, 150, 200, 250},
    {90, 130, 170, 210, 250, 290},
    {70, 105, 140, 175, 210, 245, 280, 315},
};

// From three numbers up the columns are 35 to 50 apart, and an operator,
// twice as wide as a digit in the game's monospaced font, drawn at its column
// would run into the digit after it. Moved left by a quarter of the battle's
// text size (40) it sits midway between its two digits, whatever the spacing.
constexpr int kCrowdedNumbers = 3;
constexpr int kOperatorCentring = 10;

void drawOperatorBetweenDigits(int column, int y, int operatorIndex, int numbersInRow) {
    const int shift = numbersInRow >= kCrowdedNumbers ? kOperatorCentring : 0;
    drawOperatorGlyph(column - shift, y, operatorIndex);
}

bool validStep(int step) {
    return step >= 1 && step <= kMaxAttackNumbers;
}

// A value is drawn only once it exists, so a half-built line never reads
// "8 × 3 = 0". The phases tell how far the turn has come.

// The player's attack or healing: from its evaluation until the turn ends.
bool playerValueExists(const BattleRules& r) {
    return r.playerTurn == 1 && r.battlePhase >= PhaseAnnounceAttack &&
           r.battlePhase <= PhaseApplyAttack;
}

// The opponent defends an attack, never a healing, once the attack is announced.
bool opponentDefending(const BattleRules& r) {
    return playerValueExists(r) && r.recoverMode == 0 && r.battlePhase >= PhaseOpponentDefends;
}

// The opponent's defence value: from its announcement (its arrival) on.
bool opponentDefenseValueExists(const BattleRules& r) {
    return opponentDefending(r) && r.battlePhase >= PhaseAnnounceOpponentDefense;
}

// The opponent's attack or healing: from its announcement (its arrival) until
// the turn ends; the draw mode (14) is only reached from the player's defence.
bool opponentValueExists(const BattleRules& r) {
    return r.playerTurn == 0 && r.battlePhase >= PhaseAnnounceOpponentAttack;
}

// The player defends an attack, never a healing, from the defence input on.
bool playerDefending(const BattleRules& r) {
    return opponentValueExists(r) && r.opponentRecovering == 0 &&
           r.battlePhase >= PhaseDefenseInput;
}

// The opponent attacked with no card: its attack is the 0 it said, and the
// player's defence works from that 0.
bool opponentAttackEmpty(const BattleCore& b) {
    return opponentValueExists(b.rules) && b.rules.opponentRecovering == 0 &&
           b.opponent.attackNumbers[0] == -1;
}

// What the player's defence leaves of the attack: from its evaluation on.
bool playerDefenseValueExists(const BattleRules& r) {
    return playerDefending(r) && r.battlePhase >= PhaseAnnounceDefense &&
           r.battlePhase <= PhaseEndOpponentTurn;
}

// The opponent's attack value in front of the player's defence moves left as
// the defence grows.
int defenseStartX(int inputStep) {
    if (inputStep <= 2) return kStartValueColumnX;
    if (inputStep <= 4) return 50;
    return 35;
}

void drawUsedCardMarkers(const BattleCore& b, const BattleImages& im) {
    const int last = std::min<int>(b.rules.inputStep, kMaxAttackNumbers);
    for (int k = 1; k <= last; ++k) {
        const ScreenPoint& p = b.exprCardPos[k - 1];
        if (!cardPlaced(p) || b.rules.exprSlotCards[k - 1].filled != 1) continue;
        const bool under = hitBox(p.x, p.y, 50, 75, input.mouseX, input.mouseY);
        const double scale = under ? static_cast<double>(b.anims.handCardScale[0]) : 1.0;
        kit::drawRotated(p.x, p.y, scale, 0.0, im.disabledImage, true);
    }
}

void drawOpponentDefense(const BattleCore& b, bool twoSteps) {
    const int y = b.layout.exprPanel.comLineY;
    const int lastShown = twoSteps ? 3 : 1;
    const int opX[2] = {twoSteps ? 150 : 200, 250};
    const int numX[2] = {twoSteps ? 200 : 300, 300};
    for (int part = 0; part <= lastShown; ++part) {
        if (b.opponent.defenseShown[part] != 1) continue;
        const int k = part / 2;
        if (part % 2 == 0) {
            drawOperatorGlyph(opX[k], y, b.opponent.defenseOperators[k]);
        } else {
            kit::drawNumber(numX[k], y, b.opponent.defenseNumbers[k], kWhite);
        }
        if (part == lastShown && opponentDefenseValueExists(b.rules)) {
            kit::drawNumber(kValueColumnX, y, b.rules.damageToOpponent, kWhite);
        }
    }
}

void drawOpponentAttack(const BattleCore& b) {
    int count = 1;
    for (int k = kMaxAttackNumbers - 1; k >= 1; --k) {
        if (b.opponent.attackNumbers[k] != -1) {
            count = k + 1;
            break;
        }
    }
    const int* columns = kAttackColumns[count - 1];
    const int y = b.layout.exprPanel.comLineY;
    const int lastPart = 2 * (count - 1);
    for (int part = 0; part <= lastPart; ++part) {
        if (b.opponent.attackShown[part] != 1) continue;
        if (part % 2 == 0) {
            kit::drawNumber(columns[part], y, b.opponent.attackNumbers[part / 2], kWhite);
        } else {
            drawOperatorBetweenDigits(columns[part], y, b.opponent.attackOperators[part / 2],
                                      count);
        }
    }
    const bool empty = opponentAttackEmpty(b);
    if (empty) kit::drawText(columns[0], y, "0", kWhite);
    if (b.opponent.attackShown[lastPart] != 1 && !empty) return;
    // The whole attack is out: its value once it is known, and the same value
    // opening the player's defence below with the damage it comes to.
    const int playerY = b.layout.exprPanel.playerLineY;
    kit::drawText(kEqualsColumnX, y, kEquals, kWhite);
    if (opponentValueExists(b.rules))
        kit::drawNumber(kValueColumnX, y, b.opponent.shownResult, kWhite);
    if (playerDefending(b.rules)) {
        kit::drawNumber(defenseStartX(b.rules.inputStep), playerY, b.opponent.shownResult, kWhite);
    }
    kit::drawText(kEqualsColumnX, playerY, kEquals, kWhite);
    if (playerDefenseValueExists(b.rules)) {
        kit::drawNumber(kValueColumnX, playerY, b.damageToPlayerShown, kWhite);
    }
}

}  // namespace

void drawOperatorGlyph(int x, int y, int operatorIndex) {
    if (!isOperatorIndex(operatorIndex)) return;
    kit::drawText(x, y, kGlyphs[operatorIndex].text, kGlyphs[operatorIndex].colour);
}

bool cardPlaced(const ScreenPoint& p) {
    return p.x != 0 && p.y != 0;
}

void drawAttackLine(const BattleCore& b, const BattleImages& im) {
    const int step = b.rules.inputStep;
    const int y = b.layout.exprPanel.playerLineY;
    if (validStep(step)) {
        const int* columns = kAttackColumns[step - 1];
        // The evaluated value itself: attackValue is only copied from it once
        // the announcement is over, so during the announcement it still reads 0.
        const auto drawValue = [&] {
            if (playerValueExists(b.rules))
                kit::drawNumber(kValueColumnX, y, b.rules.playerResult, kWhite);
            // The opponent's defence starts from it.
            if (opponentDefending(b.rules)) {
                kit::drawNumber(kStartValueColumnX, b.layout.exprPanel.comLineY,
                                b.rules.playerResult, kWhite);
            }
        };
        if (step == 1 && !cardPlaced(b.exprCardPos[0]) && b.rules.exprNumbers[0] == 0) {
            // Confirmed without a card: the attack is the 0 that was evaluated.
            kit::drawText(columns[0], y, "0", kWhite);
            drawValue();
        } else if (b.rules.playerTurn == 1) {
            for (int k = 1; k <= step; ++k) {
                if (cardPlaced(b.exprCardPos[k - 1])) {
                    kit::drawNumber(columns[2 * (k - 1)], y, b.rules.exprNumbers[k - 1], kWhite);
                    if (k == step) drawValue();
                }
                if (k < step) {
                    drawOperatorBetweenDigits(columns[2 * k - 1], y,
                                              operatorIndexForCode(b.rules.exprOperators[k - 1]),
                                              step);
                }
            }
        }
    }
    drawUsedCardMarkers(b, im);
}

void drawDefenseLine(const BattleCore& b) {
    const int step = b.rules.inputStep;
    if (b.rules.playerTurn != 0 || !validStep(step)) return;
    const int* columns = kDefenseColumns[step - 1];
    const int y = b.layout.exprPanel.playerLineY;
    for (int k = 1; k < step; ++k) {
        // The first operator follows the incoming value, which may have
        // several digits; the later ones stand between two cards.
        const int operatorIndex = operatorIndexForCode(b.rules.exprOperators[k - 1]);
        if (k == 1) {
            drawOperatorGlyph(columns[0], y, operatorIndex);
        } else {
            drawOperatorBetweenDigits(columns[2 * (k - 1)], y, operatorIndex, step);
        }
        if (cardPlaced(b.exprCardPos[k - 1])) {
            kit::drawNumber(columns[2 * k - 1], y, b.rules.exprNumbers[k - 1], kWhite);
        }
    }
}

void drawEqualsSigns(const BattleCore& b) {
    kit::drawText(kEqualsColumnX, b.layout.exprPanel.playerLineY, kEquals, kWhite);
    kit::drawText(kEqualsColumnX, b.layout.exprPanel.comLineY, kEquals, kWhite);
}

void drawOpponentLine(const BattleCore& b, bool twoStepDefense) {
    if (b.rules.playerTurn == 1) {
        drawOpponentDefense(b, twoStepDefense);
    } else {
        drawOpponentAttack(b);
    }
}

namespace {

// The clips a value is read with: "マイナス" first when it is negative.
int clipsOf(int value) {
    return value < 0 ? 2 : 1;
}

// For each clip of an announcement, how many parts of its line are on the
// board while it plays: `parts` parts read one after another (each with its
// clips), then "＝" (all parts, no value yet: parts), then the value (parts + 1).
struct ReadingOrder {
    std::vector<int> shownAt;  // by clip
    void part(int index, int clips) { shownAt.insert(shownAt.end(), clips, index + 1); }
    // How far the line is read when clip `begun` (1-based) plays; past the end, all.
    int at(int begun, int all) const {
        const int i = begun - 1;
        return i >= 0 && i < static_cast<int>(shownAt.size()) ? shownAt[i] : all;
    }
};

// "＝" then the value: the value is hidden while "＝" is said.
bool valueUnread(int begun) {
    return begun <= 1;
}

}  // namespace

void showAsFarAsRead(BattleCore& b, int begun, BattlePhase announced,
                     const OpponentReading& opponent) {
    BattleRules& r = b.rules;
    switch (announced) {
        case PhaseAnnounceAttack:
            if (valueUnread(begun)) r.battlePhase = PhaseEvaluateAttack;
            break;
        case PhaseAnnounceDefense:
            if (valueUnread(begun)) r.battlePhase = PhaseEvaluateDefense;
            break;
        case PhaseAnnounceOpponentDefense: {
            if (!opponent.readAloud) break;
            const int parts = r.opponentDefendedEmpty == 1 ? 0 : (opponent.twoSteps ? 4 : 2);
            ReadingOrder order;
            for (int p = 0; p < parts; ++p)
                order.part(p, p % 2 == 0 ? 1 : clipsOf(b.opponent.defenseNumbers[p / 2]));
            order.part(parts - 1, 1);  // "＝"
            order.part(parts, clipsOf(r.damageToOpponent));
            const int shown = order.at(begun, parts + 1);
            for (int p = 0; p < parts; ++p) {
                if (p >= shown) b.opponent.defenseShown[p] = 0;
            }
            if (shown <= parts) r.battlePhase = PhaseOpponentDefends;
            break;
        }
        case PhaseAnnounceOpponentAttack: {
            if (!opponent.readAloud || opponent.attackNumbers <= 0) break;
            const int parts = 2 * std::min(opponent.attackNumbers, kMaxAttackNumbers) - 1;
            ReadingOrder order;
            for (int p = 0; p < parts; ++p)
                order.part(p, p % 2 == 0 ? clipsOf(b.opponent.attackNumbers[p / 2]) : 1);
            order.part(parts - 1, 1);  // "＝"
            order.part(parts, clipsOf(b.opponent.attackResult));
            const int shown = order.at(begun, parts + 1);
            for (int p = 0; p < parts; ++p) {
                if (p >= shown) b.opponent.attackShown[p] = 0;
            }
            if (shown <= parts) r.battlePhase = PhaseOpponentAttacks;
            break;
        }
        default:
            break;
    }
}
