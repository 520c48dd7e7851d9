// The deck editor's rules: at most 3 copies, at most 25 cards, Enter takes
// only 22..25, the confirmed deck in ascending order, reset, and no way out
// but a confirmation (Enter, or a right click beside the cards).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end.h"
#include "sound/sound.h"
#include "tests/front_end_fixture.h"
#include "tests/test_support.h"

namespace {

// Copies of each card value 0 to 9 in a fresh editor: 2 + 3 × 5 + 2 × 4 = 25. The default deck is
// therefore already full, and any left click on it is refused until a copy is removed.
constexpr int kDefaultCounts[10] = {2, 3, 3, 3, 3, 3, 2, 2, 2, 2};

using Point = std::pair<int, int>;

// Adds to the inherited front-end fixture the editor's own helpers: clicks on card slots and on
// the Enter button, a direct count of the deck, and lookups in the headless kit's list of this
// frame's draws. Every helper drives the editor through the same draw-then-update frame.
class DeckEditorTest : public FrontEndTest {
  protected:
    // Zeroes deckCards after the inherited setup so a refused Enter can be told from a
    // confirmation. A refusal leaves slots 0 and 24 at 0, while a confirmation writes all 25 slots
    // with a value or -1.
    void SetUp() override {
        FrontEndTest::SetUp();
        std::fill(std::begin(deckCards), std::end(deckCards), 0);
    }

    // One editor frame with the mouse at (x, y) and these buttons held; the
    // buttons are let go before the next frame, as after a quick click.
    SceneId click(int x, int y, int buttons = kit::kMouseLeft) {
        // The returned scene comes from the press frame. The release frame below runs the editor
        // scene again, and its result is dropped.
        kit::headless::setMouse(x, y);
        kit::headless::setButtons(buttons);
        const SceneId next = frame();
        kit::headless::setButtons(0);
        frame();  // the release
        return next;
    }

    // Draws before it updates, so this frame's draw list shows what the previous update left.
    // Checks on hover or on a message therefore run one more frame after the input they depend on.
    SceneId frame() {
        kit::clearScreen();
        drawFrontEnd(fe, SceneDeck);
        const SceneId next = updateFrontEnd(fe, SceneDeck);
        kit::present();
        return next;
    }

    // The centre of card value i.
    static IntPoint card(int i) {
        // Two rows of five slots, 160 pixels apart: values 0 to 4 on y 80 and values 5 to 9 on y
        // 240. For example, value 7 sits at (60 + 160 × 2, 240) = (380, 240).
        return i < 5 ? IntPoint{60 + 160 * i, 80} : IntPoint{60 + 160 * (i - 5), 240};
    }
    SceneId leftOn(int value) { return click(card(value).x, card(value).y); }
    SceneId rightOn(int value) { return click(card(value).x, card(value).y, kit::kMouseRight); }
    // (700, 500) is the Enter button's centre, where the drawing test finds its picture.
    SceneId enter() { return click(700, 500); }

    // This frame drew text at (x, y).
    static bool drawnAt(const std::string& text, int x, int y) {
        for (const auto& d : kit::headless::frameDraws()) {
            // Only text draws count, and the text, x and y must all match exactly, so the same
            // line drawn elsewhere does not pass.
            if (d.kind == kit::headless::DrawCall::Kind::Text && d.text == text && d.x == x &&
                d.y == y)
                return true;
        }
        return false;
    }

    // Sums the counts directly instead of reading fe.deck.deckTotal. The real size can then be
    // compared with the total the editor keeps, which one test sets to a stale value.
    int total() const {
        return std::accumulate(std::begin(fe.deck.cardCounts), std::end(fe.deck.cardCounts), 0);
    }

    // Centres of this frame's draws of the picture loaded from path.
    std::vector<Point> drawsOf(const char* path) const {
        std::vector<Point> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text ||
                kit::headless::handlePath(d.handle) != path) {
                continue;
            }
            // Every matching picture must be drawn opaque, so each lookup also checks that no card
            // face, button or background is drawn with transparency.
            EXPECT_FALSE(d.transparent) << path;
            out.push_back({d.x, d.y});
        }
        return out;
    }
};

TEST_F(DeckEditorTest, StartsFromTheDefaultCompositionWithItsLayout) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fe.deck.cardCounts[i], kDefaultCounts[i]);
        // The fixture's card() centres must equal the editor's own deckCardSlot, since every click
        // helper aims at them.
        EXPECT_EQ(deckCardSlot(i).x, card(i).x);
        EXPECT_EQ(deckCardSlot(i).y, card(i).y);
    }
    // deckTotal is only checked after one update has run, so the check holds whether construction
    // sets it or the first recount does.
    frame();
    EXPECT_EQ(fe.deck.deckTotal, 25);
}

TEST_F(DeckEditorTest, AtMostThreeCopiesAndAtMost25Cards) {
    // The default deck already holds 25 cards, so this first left click on value 0 is refused and
    // the scene stays.
    EXPECT_EQ(leftOn(0), SceneDeck);
    EXPECT_EQ(fe.deck.cardCounts[0], 2) << "a 26th card is refused";

    // Removing one copy each of values 1 and 2 leaves 25 - 2 = 23, room for two more cards.
    rightOn(1);
    rightOn(2);
    EXPECT_EQ(total(), 23);
    leftOn(0);
    EXPECT_EQ(fe.deck.cardCounts[0], 3);
    leftOn(0);
    EXPECT_EQ(fe.deck.cardCounts[0], 3) << "a fourth copy is refused";
    // Value 3 starts with three copies. Value 9 starts with two, so the next click is accepted and
    // makes 25.
    leftOn(3);
    EXPECT_EQ(fe.deck.cardCounts[3], 3) << "already three";
    leftOn(9);
    EXPECT_EQ(fe.deck.cardCounts[9], 3);
    EXPECT_EQ(total(), 25);
    // At 25 the size limit refuses value 8 even though it holds only two copies.
    leftOn(8);
    EXPECT_EQ(fe.deck.cardCounts[8], 2) << "full again";
    EXPECT_EQ(fe.deck.deckTotal, 25);
}

TEST_F(DeckEditorTest, RightClickRemovesDownToZeroAndNeverLeaves) {
    // Value 6 starts with two copies. The first two right clicks remove them, and the last two
    // find zero and change nothing, so the total drops only by 2, to 23.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rightOn(6), SceneDeck);
    EXPECT_EQ(fe.deck.cardCounts[6], 0) << "a card with no copies stays at 0";
    EXPECT_EQ(fe.deck.deckTotal, 23);
    // On the buttons a right click does nothing (beside them it leaves: below).
    for (const IntPoint p : {IntPoint{700, 500}, IntPoint{700, 375}}) {
        EXPECT_EQ(click(p.x, p.y, kit::kMouseRight), SceneDeck);
    }
    // Neither removing cards nor right clicking the buttons sounds an effect.
    EXPECT_TRUE(traced("effect", "id").empty());
    EXPECT_EQ(useEditedDeck, 0) << "entering and staying does not touch the flag";
}

TEST_F(DeckEditorTest, EnterConfirmsOnly22To25Cards) {
    struct Case {
        std::vector<int> removed;  // card values right-clicked before Enter
        bool confirms;
    };
    // Sizes after the removals: none gives 25, {0,1,2} gives 22, {0,1,2,3} gives 21, and
    // {5,5,5,9,9} gives 20 (value 5 emptied, one 9 left). Only 22 to 25 confirm.
    const Case cases[] = {
        {{}, true},
        {{0, 1, 2}, true},
        {{0, 1, 2, 3}, false},
        {{5, 5, 5, 9, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.removed));
        // Each case resets by hand what the fixture sets once per test: a fresh editor, the flag,
        // the music, the output array and the trace.
        fe.deck = DeckEditor{};
        useEditedDeck = 0;
        currentMusic = musicTracks[2];  // the editor's own track
        std::fill(std::begin(deckCards), std::end(deckCards), 0);
        trace.clear();
        for (int v : c.removed) rightOn(v);
        // The counts before Enter are kept, since a confirmation must write exactly these to
        // deckCards and leave them in place for the next visit.
        int expectedCounts[10];
        std::copy(std::begin(fe.deck.cardCounts), std::end(fe.deck.cardCounts), expectedCounts);

        const SceneId next = enter();
        if (!c.confirms) {
            EXPECT_EQ(next, SceneDeck);
            EXPECT_EQ(useEditedDeck, 0);
            EXPECT_EQ(deckCards[0], 0) << "deckCards is only written by a confirmation";
            EXPECT_EQ(deckCards[24], 0);
            EXPECT_TRUE(traced("effect", "id").empty());
            continue;
        }
        EXPECT_EQ(next, SceneMenu);
        EXPECT_EQ(useEditedDeck, 1);
        // A confirmation sounds effect::Back once and switches to the menu track.
        EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Back});
        EXPECT_EQ(traced("music", "track"), std::vector<long long>{track::Menu});
        // Ascending values, then -1 in every empty slot.
        std::vector<int> expected;
        // For {0,1,2} removed the counts are 1,2,2,3,3,3,2,2,2,2. deckCards becomes
        // 0,1,1,2,2,3,3,3,4,4,4,5,5,5,6,6,7,7,8,8,9,9, and the last three slots hold -1.
        for (int v = 0; v < 10; ++v) expected.insert(expected.end(), expectedCounts[v], v);
        expected.resize(25, -1);
        EXPECT_EQ(std::vector<int>(std::begin(deckCards), std::end(deckCards)), expected);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(fe.deck.cardCounts[i], expectedCounts[i])
                << "the next visit shows the deck saved, value " << i;
        }
    }
}

TEST_F(DeckEditorTest, TheDefaultDeckConfirmsAsListed) {
    ASSERT_EQ(enter(), SceneMenu);
    // kDefaultCounts spelled out in ascending order: two 0s, three each of 1 to 5, and two each of
    // 6 to 9. With 25 cards no slot holds -1.
    const std::vector<int> expected = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4,
                                       4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    EXPECT_EQ(std::vector<int>(std::begin(deckCards), std::end(deckCards)), expected);
}

TEST_F(DeckEditorTest, ResetRestoresTheDefaultAndEnterThenConfirmsIt) {
    // Six removals (values 1 to 4 once, 5 twice) leave 19. Adding a third 0 then makes 20, below
    // the 22 that Enter needs.
    for (int v : {1, 2, 3, 4, 5, 5}) rightOn(v);
    leftOn(0);
    EXPECT_EQ(total(), 20);
    EXPECT_EQ(enter(), SceneDeck) << "20 cards";
    EXPECT_EQ(click(700 + 74, 375 + 31), SceneDeck);  // just inside the reset box
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fe.deck.cardCounts[i], kDefaultCounts[i]);
    // Reset brought back the full default deck, so Enter now confirms and the last slot holds the
    // highest value, 9.
    EXPECT_EQ(enter(), SceneMenu);
    EXPECT_EQ(deckCards[24], 9);
}

TEST_F(DeckEditorTest, ASecondVisitEditsAgainAndCannotOverfillTheDeck) {
    // Removes one copy each of 0, 1 and 2, leaving 22, the smallest size Enter takes.
    for (int v : {0, 1, 2}) rightOn(v);
    // Confirm with the left button, and keep holding it into the next visit.
    kit::headless::setMouse(card(0).x, card(0).y);
    // A frame with no button held, so the left press on Enter comes in a frame of its own, and
    // that press frame leaves for the menu.
    frame();
    kit::headless::setMouse(700, 500);
    kit::headless::setButtons(kit::kMouseLeft);
    ASSERT_EQ(frame(), SceneMenu);
    // With 22 cards the last written slot is 21, holding 9, and slot 22 starts the -1 padding.
    EXPECT_EQ(deckCards[21], 9);
    EXPECT_EQ(deckCards[22], -1);

    // Back in the editor: the deck saved, not the default.
    kit::headless::setMouse(400, 590);
    kit::headless::setButtons(0);
    // Running the editor scene again is the second visit. Its counts come from the 22 cards
    // confirmed, not from kDefaultCounts, so value 0 has one copy and value 1 has two.
    EXPECT_EQ(frame(), SceneDeck);
    EXPECT_EQ(fe.deck.cardCounts[0], 1);
    EXPECT_EQ(fe.deck.cardCounts[1], 2);
    EXPECT_EQ(total(), 22);

    // Adding one copy each of 0, 1 and 2 refills the deck to 25.
    for (int v : {0, 1, 2}) leftOn(v);
    EXPECT_EQ(total(), 25);
    // A stale total from an earlier visit cannot let a 26th card in: the
    // first frame recounts before it adds, with both buttons pressed at once.
    fe.deck.deckTotal = 22;
    kit::headless::setMouse(card(9).x, card(9).y);
    kit::headless::setButtons(kit::kMouseLeft | kit::kMouseRight);
    // Value 9 ends with two copies and the deck with 25, so the stale 22 does not let a 26th card
    // in.
    EXPECT_EQ(frame(), SceneDeck);
    kit::headless::setButtons(0);
    frame();
    EXPECT_EQ(fe.deck.cardCounts[9], 2);
    EXPECT_EQ(total(), 25);

    // Freeing a place with value 7 (2 to 1) lets value 9 reach three copies on this second visit.
    rightOn(7);
    leftOn(9);
    EXPECT_EQ(fe.deck.cardCounts[9], 3) << "cards are edited on a second visit";
    ASSERT_EQ(enter(), SceneMenu);
    // 25 cards were confirmed, so no slot is padded with -1.
    EXPECT_EQ(std::count(std::begin(deckCards), std::end(deckCards), 9), 3);
    EXPECT_EQ(std::count(std::begin(deckCards), std::end(deckCards), 7), 1);
    EXPECT_EQ(std::count(std::begin(deckCards), std::end(deckCards), -1), 0);
}

TEST_F(DeckEditorTest, RandomEditingKeepsTheRules) {
    // Twenty seeded runs of 300 random clicks, each run starting from a fresh editor. deckCards is
    // not cleared between runs, so every confirmation must rewrite all 25 slots for the checks
    // below to hold.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        NUMCARD_SEED(seed);
        fe.deck = DeckEditor{};
        for (int step = 0; step < 300; ++step) {
            const int target = kit::random(11);
            const int buttons = kit::random(3);  // none, left, right, both
            // Targets 0 to 9 are card slots, 10 is the reset button at (700, 375), and anything
            // above 10 clicks Enter at (700, 500).
            const SceneId next = target < 10    ? click(card(target).x, card(target).y, buttons)
                                 : target == 10 ? click(700, 375, buttons)
                                                : click(700, 500, buttons);
            // After every click, each count stays within 0..3 and the deck within 25 cards,
            // whatever buttons were pressed.
            for (int i = 0; i < 10; ++i) {
                ASSERT_GE(fe.deck.cardCounts[i], 0);
                ASSERT_LE(fe.deck.cardCounts[i], 3);
            }
            ASSERT_LE(total(), 25);
            // Whenever a click left for the menu, the written deck must be ascending up to its
            // first -1, hold at least 22 cards, and be -1 from there to slot 24.
            if (next == SceneMenu) {
                ASSERT_TRUE(
                    std::is_sorted(std::begin(deckCards),
                                   std::find(std::begin(deckCards), std::end(deckCards), -1)));
                const auto cards = std::count_if(std::begin(deckCards), std::end(deckCards),
                                                 [](int v) { return v >= 0; });
                ASSERT_GE(cards, 22);
                ASSERT_TRUE(std::all_of(std::begin(deckCards) + cards, std::end(deckCards),
                                        [](int v) { return v == -1; }));
            } else {
                ASSERT_EQ(next, SceneDeck);
            }
        }
    }
}

TEST_F(DeckEditorTest, DrawsCardsCountsAndTheHoveredButton) {
    struct Case {
        int x, y;
        bool enterLit, resetLit;
    };
    for (const Case& c :
         {Case{700, 500, true, false}, Case{774, 375, false, true}, Case{775, 375, false, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        kit::headless::setMouse(c.x, c.y);
        frame();
        frame();  // drawn with the position the last update read
        EXPECT_EQ(drawsOf(assets::kEnterButton[0]), (std::vector<Point>{{700, 500}}));
        EXPECT_EQ(drawsOf(assets::kEnterButton[1]).size(), c.enterLit ? 1u : 0u);
        EXPECT_EQ(drawsOf(assets::kResetButton[0]), (std::vector<Point>{{700, 375}}));
        EXPECT_EQ(drawsOf(assets::kResetButton[1]).size(), c.resetLit ? 1u : 0u);
    }
    // The checks below read the last case's frame: every card face at its slot centre and the
    // background at the top-left corner.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(drawsOf(assets::kCardFaces[i]), (std::vector<Point>{{card(i).x, card(i).y}}))
            << i;
    }
    EXPECT_EQ(drawsOf(assets::kFrontPictures[picture::DeckEditorBackground]),
              (std::vector<Point>{{0, 0}}));

    // Collects the frame's texts with their positions, so the labels, the total and each count can
    // be looked up by exact place.
    std::vector<std::pair<std::string, std::pair<int, int>>> texts;
    for (const auto& d : kit::headless::frameDraws()) {
        if (d.kind == kit::headless::DrawCall::Kind::Text) texts.push_back({d.text, {d.x, d.y}});
    }
    auto at = [&texts](const std::string& t, int x, int y) {
        return std::find(texts.begin(), texts.end(), std::make_pair(t, std::make_pair(x, y))) !=
               texts.end();
    };
    // The deck-size label and the two lines telling which button adds a card and which removes
    // one, at fixed places on the left.
    EXPECT_TRUE(at("デッキ枚数", 20, 400));
    EXPECT_TRUE(at("左クリックでカード＋", 20, 480));
    EXPECT_TRUE(at("右クリックでカード－", 20, 520));
    // The total, 25, is drawn beside the label, and kDeckSizeRange just right of it whatever the
    // size.
    EXPECT_TRUE(at("25", 250, 400));
    EXPECT_TRUE(at(kDeckSizeRange, 310, 412)) << "the sizes Enter takes, always";
    // Each card's count is drawn 60 pixels right of its centre; for example, value 7's count 2
    // appears at (440, 240).
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(at(std::to_string(kDefaultCounts[i]), card(i).x + 60, card(i).y)) << i;
    }
}

}  // namespace

namespace {

TEST_F(DeckEditorTest, ARefusedEnterSaysWhyUntilTheDeckHasAnAllowedSize) {
    // Finds the refusal hint in this frame's texts and requires it at (20, 335) whenever it
    // appears.
    const auto hintShown = [] {
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text && d.text == kDeckRefusedHint) {
                EXPECT_EQ(d.x, 20);
                EXPECT_EQ(d.y, 335);
                return true;
            }
        }
        return false;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // The steps run in order on one editor: 25 cards; 21 after removing one each of 0 to 3; a
    // refused Enter; 20 after removing a 5; 22 after adding back a 3 and a 5; then a confirming
    // Enter.
    const Step steps[] = {
        {"25 cards: nothing to say", [&] { frame(); }, false},
        {"21 cards: still silent before Enter",
         [&] {
             for (int v : {0, 1, 2, 3}) rightOn(v);
         },
         false},
        {"Enter refused", [&] { enter(); }, true},
        {"stays while the deck is too small", [&] { rightOn(5); }, true},
        {"gone at 22 cards",
         [&] {
             leftOn(3);
             leftOn(5);
         },
         false},
        {"a click on Enter at 22 confirms without a word", [&] { enter(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // One more frame after each step, because a frame draws what the previous update left.
        s.act();
        frame();
        EXPECT_EQ(hintShown(), s.shown);
    }
    // The last step's Enter at 22 cards confirmed the deck.
    EXPECT_EQ(useEditedDeck, 1);
}

}  // namespace

namespace {

TEST_F(DeckEditorTest, ARightClickBesideTheCardsLeavesAsEnterWouldOnlyWithAnAllowedSize) {
    struct Case {
        const char* what;
        int removed;  // copies of 6 taken out first
        IntPoint at;
        SceneId next;
    };
    // Right clicks at (0, 0), at (140, 80) midway between values 0 and 1, and below the cards all
    // leave when the deck has 22 to 25 cards. On a card the right click only removes a copy, and
    // at 21 leaving is refused like Enter.
    const Case cases[] = {
        {"25 cards, below the cards", 0, {400, 560}, SceneMenu},
        {"23 cards, the top-left corner", 2, {0, 0}, SceneMenu},
        {"23 cards, between two cards", 2, {140, 80}, SceneMenu},
        {"23 cards, on a card: only a copy less", 2, {card(0).x, card(0).y}, SceneDeck},
        {"21 cards: refused, and it says why", 4, {400, 560}, SceneDeck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset front end and a fresh editor with the flag and trace
        // cleared, since they would otherwise carry over between cases.
        resetFrontEnd(fe);
        fe.deck = DeckEditor{};
        useEditedDeck = 0;
        trace.clear();
        // Value 6 has only two copies, so with four removals the third and fourth come from value
        // 7, giving 25 - 4 = 21. Two removals give 23.
        for (int k = 0; k < c.removed; ++k) rightOn(c.removed > 2 && k >= 2 ? 7 : 6);
        EXPECT_EQ(click(c.at.x, c.at.y, kit::kMouseRight), c.next);
        EXPECT_EQ(useEditedDeck, c.next == SceneMenu ? 1 : 0);
        // The refusal flag is set only in the 21-card case, the one case where leaving is refused.
        EXPECT_EQ(fe.deck.refused, c.removed == 4);
        // Leaving sounds exactly one effect. Staying, including the copy removed on a card, sounds
        // none.
        EXPECT_EQ(traced("effect", "id").size(), c.next == SceneMenu ? 1u : 0u);
    }
}

TEST_F(DeckEditorTest, EnterIsDimmedOutsideTheAllowedSizesAndTheRangeIsAlwaysShown) {
    // Brightness of the unlit Enter picture in this frame, or -1 if it was not drawn, which fails
    // both checks below.
    const auto enterBrightness = [] {
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind != kit::headless::DrawCall::Kind::Text &&
                kit::headless::handlePath(d.handle) == assets::kEnterButton[0])
                return d.brightness;
        }
        return -1;
    };
    kit::headless::setMouse(700, 500);
    // Removal k takes one copy of value k, so the sizes run 25, 24, 23, 22, 21, 20, and only the
    // first four are allowed.
    for (int removed = 0; removed <= 5; ++removed) {
        SCOPED_TRACE(std::to_string(25 - removed) + " cards");
        if (removed > 0) rightOn(removed);
        // rightOn leaves the mouse on a card, so it is moved back over Enter before the two frames
        // that draw its hover state.
        kit::headless::setMouse(700, 500);
        frame();
        frame();
        const bool allowed = removed <= 3;
        if (allowed) {
            EXPECT_EQ(enterBrightness(), 255);
        } else {
            EXPECT_LT(enterBrightness(), 160);
        }
        EXPECT_EQ(drawsOf(assets::kEnterButton[1]).size(), allowed ? 1u : 0u)
            << "a dimmed button does not light up";
        EXPECT_NE(textDrawn(kDeckSizeRange), nullptr);
        EXPECT_NE(textDrawn(std::to_string(25 - removed)), nullptr);
        // Only the Enter picture dims: every text in the frame keeps brightness 255.
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text) {
                EXPECT_EQ(d.brightness, 255);
            }
        }
    }
}

TEST_F(DeckEditorTest, ARefusedCopySoundsShakesTheCardAndSaysWhy) {
    struct Case {
        const char* what;
        std::vector<int> before;  // cards right-clicked first
        int clicked;
        bool refused;
        const char* words;  // the line under the cards, or nullptr
    };
    // A full 25-card deck refuses a 26th card. At 24 cards, value 2, already at three copies,
    // refuses a fourth, while value 0 goes from two copies to three and is accepted.
    const Case cases[] = {
        {"a 26th card", {}, 0, true, kDeckFullHint},
        {"a fourth copy", {1}, 2, true, kCardFullHint},
        {"room and copies left", {1}, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fe.deck = DeckEditor{};
        for (int v : c.before) rightOn(v);
        // The trace is cleared after the preparing right clicks, so only the tested left click's
        // sound is counted.
        trace.clear();
        leftOn(c.clicked);
        EXPECT_EQ(traced("effect", "id").size(), c.refused ? 1u : 0u);
        std::vector<int> xs;
        // The clicked card's drawn x over kDeckShakeFrames + 2 frames. A refused click must move
        // it in some frame and end with it back at its slot centre.
        for (int f = 0; f < kDeckShakeFrames + 2; ++f) {
            frame();
            xs.push_back(drawsOf(assets::kCardFaces[c.clicked]).at(0).first);
        }
        const bool moved =
            std::any_of(xs.begin(), xs.end(), [&](int x) { return x != card(c.clicked).x; });
        EXPECT_EQ(moved, c.refused);
        // The words stay after the shake, in the refused Enter's place, until
        // the next click on a card.
        for (const char* line : {kDeckFullHint, kCardFullHint}) {
            // Exactly the case's own line appears at (20, 335), and the accepted click draws
            // neither line.
            const bool expected = c.words != nullptr && std::string(line) == c.words;
            EXPECT_EQ(drawnAt(line, 20, 335), expected) << line;
        }
        if (c.words != nullptr) {
            // A right click on the same card is the next click on a card and must clear the words.
            rightOn(c.clicked);
            frame();
            EXPECT_FALSE(drawnAt(c.words, 20, 335)) << "gone with the next click on a card";
        }
        EXPECT_EQ(xs.back(), card(c.clicked).x) << "and settles back in its place";
        // The card checked for stillness is value 1 when value 0 was clicked, and value 0
        // otherwise.
        EXPECT_EQ(drawsOf(assets::kCardFaces[c.clicked == 0 ? 1 : 0]).at(0).first,
                  card(c.clicked == 0 ? 1 : 0).x)
            << "the other cards stay still";
    }
}

}  // namespace
