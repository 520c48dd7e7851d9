// A battle against the computer driven frame by frame, as the game runs it:
// the mouse and buttons through the headless kit, the input prologue at the
// top of the frame, the two fields the battle screen owns, then the turn machine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle/com_steps.h"
#include "battle/deck.h"
#include "battle/player_steps.h"
#include "battle/turn_machine.h"
#include "battle/turn_steps.h"
#include "battle_view/com_battle_view.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tests/test_support.h"

namespace turn_test {

// Operator buttons in card-code order.
constexpr int kPlusButton = 0;
constexpr int kMinusButton = 1;
constexpr int kTimesButton = 2;
constexpr int kDivideButton = 3;

inline ScreenPoint handCard(int i) {
    return {60 + 110 * i, 515};
}
inline ScreenPoint operatorButton(int j) {
    return {125 + 120 * j, 370};
}
constexpr ScreenPoint kDecide{700, 350};
constexpr ScreenPoint kRecover{670, 250};
constexpr ScreenPoint kDraw{730, 250};
constexpr ScreenPoint kNowhere{400, 100};  // over nothing the player can click

inline std::vector<int> sortedCopy(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class TurnMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::headless::resetAll();
        resetProcessState();
        comBattleConstruct(b);
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
        kit::headless::setMouse(kNowhere.x, kNowhere.y);
    }
    void TearDown() override {
        setTraceSink(nullptr);
        comBattleRelease(b);
        resetProcessState();
        kit::headless::resetAll();
    }

    // A fresh battle against opponent type, run through its first frame
    // (phase 0: opening hand, then the player's attack input).
    void begin(int opponent) {
        selectedOpponent = opponent;
        comBattleReset(b);
        frame();
        ASSERT_EQ(b.rules.battlePhase, PhaseAttackInput);
    }

    // The battle screen's two duties: the input sleeps through the computer's
    // turn, and the computer's banner passes after bannerLength frames.
    void screenStandIn() {
        if (b.rules.playerTurn == 0) b.rules.inputCooldown = b.rules.inputCooldownReload;
        if (b.anims.bannerAnim.opponentBannerActive == 1 && ++bannerFrames >= bannerLength) {
            b.anims.bannerAnim.opponentBannerActive = 0;
            bannerFrames = 0;
        }
    }

    void frame(int buttons = 0) {
        kit::headless::setButtons(buttons);
        refreshInput();
        screenStandIn();
        comBattleFrame(b);
        if (afterFrame) afterFrame();
    }

    // Press on one frame, release on the next (both frames run the machine).
    void click(ScreenPoint p, int button = kit::kMouseLeft) {
        kit::headless::setMouse(p.x, p.y);
        frame(button);
        kit::headless::setMouse(kNowhere.x, kNowhere.y);
        frame(0);
    }
    void rightClick() { click(kNowhere, kit::kMouseRight); }

    // Frames until the phase is reached or the battle is decided; returns the count.
    int runUntil(BattlePhase phase, int limit = 5000) {
        int n = 0;
        while (b.rules.battlePhase != phase && b.rules.battleResult == OutcomeRunning &&
               n < limit) {
            frame();
            ++n;
        }
        EXPECT_LT(n, limit) << "phase " << phase << " never came";
        return n;
    }

    // The input of the player's turn wakes at once (the screen would need 140 frames).
    void wake() { b.rules.inputCooldown = -1; }

    // Puts exactly these cards in the hand; the rest of the deck stays in the
    // pile in its order, so cards stay conserved.
    void arrangeHand(const std::vector<int>& values) {
        std::vector<int> pool(b.playerHand.begin(), b.playerHand.end());
        pool.insert(pool.end(), b.drawPile.begin(), b.drawPile.end());
        for (int v : values) {
            const auto it = std::find(pool.begin(), pool.end(), v);
            ASSERT_NE(it, pool.end()) << "no card " << v << " left in the deck";
            pool.erase(it);
        }
        b.playerHand.assign(values.begin(), values.end());
        b.rules.handCount = static_cast<int>(values.size());
        b.drawPile.assign(pool.begin(), pool.end());
    }

    std::vector<int> hand() const {
        return std::vector<int>(b.playerHand.begin(), b.playerHand.end());
    }
    std::vector<int> pile() const { return std::vector<int>(b.drawPile.begin(), b.drawPile.end()); }

    std::vector<int> cardsInPlay() const {
        std::vector<int> all = hand();
        const std::vector<int> p = pile();
        all.insert(all.end(), p.begin(), p.end());
        return sortedCopy(all);
    }
    static std::vector<int> defaultDeck() {
        return sortedCopy(std::vector<int>(std::begin(kDefaultDeck), std::end(kDefaultDeck)));
    }

    // The sounds traced since mark, one token each: "v9" a voice played to its
    // end, "bv32" a background voice, "n13" a spoken number, "e2" an effect.
    std::vector<std::string> soundsSince(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < trace.size(); ++i) {
            const std::string& line = trace[i];
            const std::string e = jsonText(line, "e");
            if (e == "voice") {
                const bool wait = line.find("\"wait\":true") != std::string::npos;
                out.push_back((wait ? "v" : "bv") + std::to_string(jsonInt(line, "clip")));
            } else if (e == "say") {
                out.push_back("n" + std::to_string(jsonInt(line, "n")));
            } else if (e == "effect") {
                out.push_back("e" + std::to_string(jsonInt(line, "id")));
            }
        }
        return out;
    }
    std::vector<std::string> events(const std::string& name, std::size_t mark = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < trace.size(); ++i) {
            if (jsonText(trace[i], "e") == name) out.push_back(trace[i]);
        }
        return out;
    }
    // The "cards" array of a turn line.
    static std::vector<int> jsonInts(const std::string& json, const std::string& key) {
        std::vector<int> out;
        const std::string head = "\"" + key + "\":[";
        std::size_t at = json.find(head);
        if (at == std::string::npos) return out;
        at += head.size();
        while (at < json.size() && json[at] != ']') {
            std::size_t used = 0;
            out.push_back(std::stoi(json.substr(at), &used));
            at += used;
            if (at < json.size() && json[at] == ',') ++at;
        }
        return out;
    }

    ComBattle b;
    std::vector<std::string> trace;
    int bannerLength = 138;
    int bannerFrames = 0;
    std::function<void()> afterFrame;
};

// "bv4..8" matches bv4 to bv8; anything else must be equal.
inline bool tokenMatches(const std::string& token, const std::string& pattern) {
    const std::size_t dots = pattern.find("..");
    if (dots == std::string::npos) return token == pattern;
    std::size_t digits = 0;
    while (digits < dots && !std::isdigit(static_cast<unsigned char>(pattern[digits]))) ++digits;
    const std::string prefix = pattern.substr(0, digits);
    if (token.compare(0, prefix.size(), prefix) != 0 || token.size() == prefix.size()) return false;
    if (!std::isdigit(static_cast<unsigned char>(token[prefix.size()]))) return false;
    const int value = std::stoi(token.substr(prefix.size()));
    return value >= std::stoi(pattern.substr(digits, dots - digits)) &&
           value <= std::stoi(pattern.substr(dots + 2));
}

inline std::string joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

inline void expectSounds(const std::vector<std::string>& got,
                         const std::vector<std::string>& want) {
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i) same = tokenMatches(got[i], want[i]);
    EXPECT_TRUE(same) << "sounds: " << joined(got) << "\nwanted: " << joined(want);
}

class TurnMachine : public TurnMachineTest {
  protected:
    void TearDown() override {
        b.mind.comDefenseTwoSteps = 0;
        TurnMachineTest::TearDown();
    }
    // Frames while the battle stays in this phase and undecided.
    int runWhileIn(BattlePhase phase, int limit = 2000) {
        int n = 0;
        while (b.rules.battlePhase == phase && b.rules.battleResult == OutcomeRunning &&
               n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

}  // namespace turn_test
