// The modal number entry, fed typed text and key events through SDL's queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/internal.h"

namespace {

// Each test gets a freshly initialised SDL kit; events pushed onto SDL's queue before an entry
// call are what that entry reads.
class SdlEntry : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(kit::initialise(), 0) << SDL_GetError(); }
    void TearDown() override { kit::shutdown(); }

    // "\n" Enter, "<" Backspace, "!" Alt+Enter, "quit" closes the window;
    // anything else arrives as typed text.
    static void type(const std::vector<std::string>& events) {
        for (const std::string& t : events) {
            // Zero-initialised so that every field a case does not set, such as the key modifiers
            // of a text event, is zero.
            SDL_Event e{};
            if (t == "\n" || t == "<" || t == "!") {
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.keysym.sym = t == "<" ? SDLK_BACKSPACE : SDLK_RETURN;
                // "!" is Return with left Alt held, which the entry must treat as the full-screen
                // key and not as Enter.
                e.key.keysym.mod = t == "!" ? KMOD_LALT : KMOD_NONE;
            } else if (t == "quit") {
                e.type = SDL_QUIT;
            } else {
                e.type = SDL_TEXTINPUT;
                // A string of several characters goes in as one text event, truncated to the
                // event's buffer.
                SDL_strlcpy(e.text.text, t.c_str(), sizeof e.text.text);
            }
            // A full or filtered queue fails the test here rather than leaving the entry waiting
            // for an Enter that never comes.
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
    }
};

TEST_F(SdlEntry, AcceptsOnlyDigitsAndOnlyValuesInRange) {
    struct Case {
        const char* what;
        std::vector<std::string> events;
        int maxValue, minValue, want;
    };
    // Worked example: with maxValue 255, "300" is refused and cleared, so "25" is what returns;
    // with maxValue 99 only two digits fit, so "1234" gives 12.
    const Case cases[] = {
        {"one digit", {"5", "\n"}, 255, 0, 5},
        {"an address octet", {"1", "9", "2", "\n"}, 255, 0, 192},
        {"zero", {"0", "\n"}, 255, 0, 0},
        {"several digits in one text event", {"12", "\n"}, 255, 0, 12},
        {"above the range: cleared, asked again",
         {"3", "0", "0", "\n", "2", "5", "\n"},
         255,
         0,
         25},
        {"below the range: cleared, asked again", {"5", "\n", "1", "0", "\n"}, 255, 10, 10},
        {"Backspace edits", {"1", "2", "<", "3", "\n"}, 255, 0, 13},
        {"Backspace on an empty field", {"2", "<", "<", "<", "6", "\n"}, 9, 0, 6},
        {"letters and signs are ignored", {"a", "-", "4", "x", " ", "\n"}, 255, 0, 4},
        {"no more digits than the largest value has", {"1", "2", "3", "4", "\n"}, 99, 0, 12},
        {"Enter on an empty field does nothing", {"\n", "7", "\n"}, 9, 0, 7},
        {"Alt+Enter is the full-screen key, not Enter", {"4", "!", "2", "\n"}, 255, 0, 42},
    };
    // Every case ends on an accepted Enter, so nothing it queued is left for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.events);
        EXPECT_EQ(kit::numberEntry(100, 100, c.maxValue, c.minValue), c.want);
        EXPECT_FALSE(kit::windowClosed());
    }
}

TEST_F(SdlEntry, ClosingTheWindowReturnsTheSmallestValueAtOnce) {
    type({"1", "2", "quit"});
    // The typed "12" is dropped and the smallest value, 3, comes back.
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 3), 3);
    EXPECT_TRUE(kit::windowClosed());
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 7), 7);  // already closed
}

TEST_F(SdlEntry, ARightClickCancelsTheDigitEntry) {
    type({"1", "2"});
    for (Uint32 kind : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = kind;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.state = kind == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // The cancelled entry still returns the digits typed so far with the Cancel end.
    const kit::DigitEntry got = kit::digitEntry(100, 100, "", 3);
    EXPECT_EQ(got.end, kit::EntryEnd::Cancel);
    EXPECT_EQ(got.text, "12");
    // The number entry takes no cancel: it goes on to the Enter.
    type({"4"});
    // A press with no release: numberEntry must ignore it and keep reading to the Enter.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    ASSERT_EQ(SDL_PushEvent(&right), 1);
    type({"\n"});
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 0), 4);
}

TEST_F(SdlEntry, AnAddressInOneTextEventFillsFourEntries) {
    // Pasted, or given by an input method in one piece.
    type({"127.0.0.7", "\n"});
    const char* want[] = {"127", "0", "0", "7"};
    for (int i = 0; i < 4; ++i) {
        // Each '.' ends one entry with Dot, and the rest of the text carries over to the next
        // call; the last part ends on Enter.
        const kit::DigitEntry got = kit::digitEntry(100, 100, "", 3);
        EXPECT_EQ(got.text, want[i]) << "entry " << i;
        EXPECT_EQ(got.end, i < 3 ? kit::EntryEnd::Dot : kit::EntryEnd::Enter);
    }
}

TEST_F(SdlEntry, TheFramesPumpDropsWhatWasTypedAhead) {
    type({"1.2"});
    EXPECT_EQ(kit::digitEntry(100, 100, "", 3).text, "1");
    // Pumping messages between entries discards the queued "2" that followed the dot.
    EXPECT_EQ(kit::processMessages(), 0);
    type({"\n"});
    const kit::DigitEntry got = kit::digitEntry(100, 100, "", 3);
    EXPECT_EQ(got.text, "") << "the 2 was typed for an entry that was not asked for";
    EXPECT_EQ(got.end, kit::EntryEnd::Enter);
}

TEST_F(SdlEntry, TheNumberEntryIgnoresDotsAsBefore) {
    type({"4", ".", "2", "\n"});
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 0), 42);
}

// Atomic because the timer thread reads it while the test thread sets it.
std::atomic<long long> gEnterAfter{0};

// Presses Enter from SDL's timer thread once the entry has presented frames.
Uint32 pressEnterLater(Uint32 interval, void*) {
    // Returning the interval runs the callback again 5 ms later; returning 0 stops the timer after
    // the one Enter.
    if (kit::presentedFrames() < gEnterAfter.load()) return interval;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    return 0;
}

TEST_F(SdlEntry, PresentsFramesWhileWaitingAndLeavesTheFrameAsItWas) {
    kit::sdl::setDrawColour(0x2468AC);
    SDL_RenderClear(kit::sdl::renderer());
    const long long before = kit::presentedFrames();
    // Enter comes only after three more presented frames, so the entry must keep presenting while
    // it waits.
    gEnterAfter = before + 3;
    type({"4", "2"});
    ASSERT_NE(SDL_AddTimer(5, pressEnterLater, nullptr), 0) << SDL_GetError();
    EXPECT_EQ(kit::numberEntry(300, 280, 255, 0), 42);
    EXPECT_GE(kit::presentedFrames(), before + 3);
    std::vector<Uint32> px(kit::kScreenWidth * kit::kScreenHeight);
    ASSERT_EQ(SDL_RenderReadPixels(kit::sdl::renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   px.data(), kit::kScreenWidth * 4),
              0);
    // Every pixel still has the cleared colour: nothing the entry drew is left in the frame.
    for (Uint32 p : px) ASSERT_EQ(p & 0xFFFFFF, 0x2468ACu);
}

}  // namespace
