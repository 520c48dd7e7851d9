// The headless kit and the runner's script: what tests and bots stand on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "headless/options.h"
#include "headless/script.h"
#include "kit/headless/headless.h"
#include "tests/kit_contract.h"
#include "tests/test_support.h"

// The headless kit's side of the kit contract (kit_contract.cpp).
namespace kit_contract {

using kit::headless::InputEvent;

// Resets the headless kit before initialising it, and stopKit resets it again after shutdown, so
// each kit-contract test runs between two resets.
void startKit() {
    kit::headless::resetAll();
    kit::initialise();
}
void stopKit() {
    kit::shutdown();
    kit::headless::resetAll();
}
// The contract's "nothing was drawn" here means the headless kit recorded no draw call for the
// current frame.
bool nothingDrawn() {
    return kit::headless::frameDraws().empty();
}

namespace {
// Scripted events fall due at the frame now running.
InputEvent now(InputEvent::Type type) {
    InputEvent e;
    e.frame = kit::presentedFrames();
    e.type = type;
    return e;
}
}  // namespace

void queueTap(Tap tap) {
    // Press and release share the same frame. The release is not pushed to a later frame, so the
    // tap is seen within one frame.
    InputEvent down = now(InputEvent::Type::Press), up = now(InputEvent::Type::Release);
    if (tap == Tap::Left || tap == Tap::Right) {
        down.button = up.button = tap == Tap::Left ? kit::kMouseLeft : kit::kMouseRight;
    } else {
        // Key taps turn both events into Key events. Only the first is marked down, so the second
        // one stands for the key's release.
        down.type = up.type = InputEvent::Type::Key;
        // Any key tap other than Escape or Space becomes F1, the ternary chain's last branch.
        down.key = up.key = tap == Tap::Escape  ? kit::Key::Escape
                            : tap == Tap::Space ? kit::Key::Space
                                                : kit::Key::F1;
        down.down = true;
    }
    kit::headless::setScript({down, up});
}
void queueEntryAnswers(const std::vector<int>& answers) {
    // Each answer becomes one Enter event due now, in the given order, so an entry that asks again
    // takes the next answer. An empty list gives an empty script.
    std::vector<InputEvent> events;
    for (int value : answers) {
        events.push_back(now(InputEvent::Type::Enter));
        events.back().value = value;
    }
    kit::headless::setScript(std::move(events));
}
void queueEntryKeys(const std::string& keys) {
    // The whole string goes out as one EntryKeys event, not one event per key.
    InputEvent typed = now(InputEvent::Type::EntryKeys);
    typed.keys = keys;
    kit::headless::setScript({typed});
}
void queueClose() {
    kit::headless::setScript({now(InputEvent::Type::Close)});
}

}  // namespace kit_contract

namespace {

using kit::headless::InputEvent;

TEST(HeadlessScript, ParsesEveryVerbAndKeepsFrameOrder) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseScript("# a comment\n"
                    "5 click left 10 20   # trailing comment\n"
                    "2 move 1 2\n"
                    "3 press right\n4 release right\n"
                    "6 key space down\n7 key escape up\n8 enter 192\n9 close\n\n",
                    events, error))
        << error;
    // Ten events: the click at frame 5 expands to three (move and press at 5, release at 6) and
    // the other seven lines give one each. Sorting by frame puts the move at frame 2 first. Within
    // frame 6 the click's release stays ahead of the later key line, so events sharing a frame
    // keep their script order.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[0].type, InputEvent::Type::Move);
    // A click is a move and a press at its frame and a release one frame later.
    EXPECT_EQ(events[3].type, InputEvent::Type::Move);
    EXPECT_EQ(events[3].x, 10);
    EXPECT_EQ(events[4].type, InputEvent::Type::Press);
    EXPECT_EQ(events[4].button, kit::kMouseLeft);
    EXPECT_EQ(events[5].frame, 6);
    EXPECT_EQ(events[5].type, InputEvent::Type::Release);
    EXPECT_EQ(events[6].type, InputEvent::Type::Key);  // 6 key space down, after the release
    EXPECT_EQ(events[8].value, 192);
    EXPECT_EQ(events[9].type, InputEvent::Type::Close);
}

TEST(HeadlessScript, TypesIntoTheEntries) {
    struct Case {
        const char* line;
        const char* keys;
    };
    // entry types its text and then Enter. entry-type types without ending. entry-enter,
    // entry-back and entry-cancel send newline, backspace and escape alone.
    const Case cases[] = {
        {"3 entry 127.0.0.1", "127.0.0.1\n"},
        {"3 entry-type 19.", "19."},
        {"3 entry-enter", "\n"},
        {"3 entry-back", "\b"},
        {"3 entry-cancel", "\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(parseScript(std::string(c.line) + "\n", events, error)) << error;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].frame, 3);
        EXPECT_EQ(events[0].type, InputEvent::Type::EntryKeys);
        EXPECT_EQ(events[0].keys, c.keys);
    }
}

TEST(HeadlessScript, NamesEveryKeyTheGameReads) {
    // Key names are lowercase. The malformed-line test shows that an uppercase M is refused.
    const std::pair<const char*, kit::Key> keys[] = {
        {"escape", kit::Key::Escape}, {"space", kit::Key::Space}, {"f1", kit::Key::F1},
        {"m", kit::Key::M},           {"c", kit::Key::C},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(parseScript(std::string("4 key ") + name + " down\n5 key " + name + " up\n",
                                events, error))
            << error;
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].key, key);
        EXPECT_TRUE(events[0].down);
        EXPECT_EQ(events[1].key, key);
        EXPECT_FALSE(events[1].down);
    }
}

TEST(HeadlessScript, AMalformedLineIsRefusedWithItsNumber) {
    const char* bad[] = {
        "x move 1 2",     "1 jump",
        "1 move 1",       "1 click middle 1 2",
        "1 key tab down", "1 key space sideways",
        "1 enter",        "1 move 1 2 3",
        "-1 close",       "1 press",
        "1 key M down",   "1 key mm down",
        "1 entry",        "1 entry 12a",
        "1 entry -1",     "1 entry-type",
        "1 entry-back 3", "1 entry-cancel now",
        "1 entry 1 2",    "1 entry-enter 5",
    };
    for (const char* line : bad) {
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(parseScript(std::string("0 close\n# ok\n") + line + "\n", events, error))
            << line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    }
}

TEST(HeadlessOptions, RefusesBadUsageWithAReason) {
    // Refused here: a flag with no value, a negative frame count, port 70000 (beyond the 16-bit
    // TCP range), a non-numeric seed and unknown flags or values.
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--frames"},        {"x", "--frames", "-3"}, {"x", "--opponent", "7"},
        {"x", "--bot", "smart"},  {"x", "--what"},         {"x", "--net", "host"},
        {"x", "--port", "70000"}, {"x", "--seed", "abc"},
    };
    for (auto args : bad) {
        std::string error;
        EXPECT_FALSE(parseHeadlessOptions(static_cast<int>(args.size()),
                                          const_cast<char**>(args.data()), error));
        EXPECT_FALSE(error.empty());
    }
    std::vector<const char*> good = {"x",      "--seed",     "7", "--frames", "100", "--bot",
                                     "player", "--opponent", "3", "--games",  "2",   "--check"};
    std::string error;
    auto o =
        parseHeadlessOptions(static_cast<int>(good.size()), const_cast<char**>(good.data()), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 100);
    EXPECT_EQ(o->opponent, 3);
    EXPECT_TRUE(o->check);
}

// Resets the headless kit on both sides of each test, so scripts, hooks and frame counts set by
// one test are not seen by the next.
class HeadlessKit : public ::testing::Test {
  protected:
    void SetUp() override { kit::headless::resetAll(); }
    void TearDown() override { kit::headless::resetAll(); }
};

TEST_F(HeadlessKit, NumberEntryAsksAgainUntilTheValueIsInRange) {
    std::vector<int> seen;
    // The hook hears every answer the entry is given, refused ones included. That is how the test
    // sees 1000 and -4 arrive before 44.
    kit::headless::setEventHook([&seen](const char* e, int value, const std::string&) {
        if (std::string(e) == "entry") seen.push_back(value);
    });
    // 1000 is above the 999 passed as the limit and -4 is negative. Both are due at frame 0 and
    // both are refused, so the entry waits for 44, due at frame 3.
    kit::headless::setScript({{0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 1000},
                              {0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, -4},
                              {3, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 44}});
    EXPECT_EQ(kit::numberEntry(170, 100, 999, 0), 44);
    EXPECT_EQ(seen, (std::vector<int>{1000, -4, 44}));
    EXPECT_EQ(kit::presentedFrames(), 3) << "the entry presents frames until the answer is due";
}

TEST_F(HeadlessKit, TheEntriesTakeWholeAnswersAndTypedKeysInTheirOrder) {
    std::vector<std::string> seen;
    kit::headless::setEventHook([&seen](const char* e, int value, const std::string& text) {
        seen.push_back(std::string(e) + " " + std::to_string(value) + " " + text);
    });
    InputEvent keys{3, InputEvent::Type::EntryKeys};
    keys.keys = "5.x\b";
    // The first entry gets the three whole answers and skips 1000 (four digits for a three-digit
    // entry) and -4 (a sign). The keys "5.x\b" at frame 3 then serve the next two entries: 5 is
    // typed and the dot ends the second entry. The third skips x, and the backspace on empty text
    // ends it.
    kit::headless::setScript({{0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 1000},
                              {0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, -4},
                              {1, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 44},
                              keys});
    // A whole answer replaces what was offered; too many digits or a sign are passed over.
    const kit::DigitEntry first = kit::digitEntry(170, 100, "12", 3);
    EXPECT_EQ(first.text, "44");
    EXPECT_EQ(first.end, kit::EntryEnd::Enter);
    EXPECT_EQ(kit::presentedFrames(), 1) << "frames presented until the answer was due";
    const kit::DigitEntry second = kit::digitEntry(170, 100, "", 3);
    EXPECT_EQ(second.text, "5");
    EXPECT_EQ(second.end, kit::EntryEnd::Dot);
    const kit::DigitEntry third = kit::digitEntry(170, 100, "", 3);
    EXPECT_EQ(third.end, kit::EntryEnd::BackOnEmpty) << "the x is ignored, as typed text is";
    EXPECT_EQ(seen, (std::vector<std::string>{"entry 1000 ", "entry -4 ", "entry 44 ", "typed 1 5",
                                              "typed 2 "}));
}

TEST_F(HeadlessKit, NumberEntryEndsAtOnceWhenTheWindowCloses) {
    // A close due at frame 2 ends the entry with its last argument, 5, because no answer ever
    // comes.
    kit::headless::setScript({{2, InputEvent::Type::Close}});
    EXPECT_EQ(kit::numberEntry(0, 0, 999, 5), 5);
    EXPECT_TRUE(kit::windowClosed());
}

TEST_F(HeadlessKit, TheFrameLimitClosesTheRun) {
    // With a limit of 2, processMessages keeps returning 0 until two frames have been presented.
    // After that it returns -1 and the window reports closed.
    kit::headless::setFrameLimit(2);
    EXPECT_EQ(kit::processMessages(), 0);
    kit::present();
    EXPECT_EQ(kit::processMessages(), 0);
    kit::present();
    EXPECT_EQ(kit::processMessages(), -1);
    EXPECT_TRUE(kit::windowClosed());
}

TEST_F(HeadlessKit, ScriptedInputAppliesOnceItsFrameIsReached) {
    kit::headless::setScript({{1, InputEvent::Type::Move, 30, 40},
                              {1, InputEvent::Type::Press, 0, 0, kit::kMouseLeft},
                              {2, InputEvent::Type::Key, 0, 0, 0, kit::Key::Space, true}});
    // Before any present the frame count is 0, so the frame-1 move and press are not applied yet:
    // the mouse stays at x 0 with no buttons.
    kit::processMessages();
    int x = -1, y = -1;
    kit::mousePosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(kit::mouseButtons(), 0);
    // One present reaches frame 1 and applies both frame-1 events, but the Space key, due at frame
    // 2, needs the second present.
    kit::present();
    kit::processMessages();
    kit::mousePosition(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(kit::mouseButtons(), kit::kMouseLeft);
    EXPECT_FALSE(kit::keyDown(kit::Key::Space));
    kit::present();
    kit::processMessages();
    EXPECT_TRUE(kit::keyDown(kit::Key::Space));
}

}  // namespace

namespace {

using kit::headless::DrawCall;

// Every field of a recorded draw that tells how the picture shows.
void expectSameDraw(const DrawCall& got, const DrawCall& want) {
    // scale and angle are compared with EXPECT_DOUBLE_EQ, which allows for rounding in the last
    // bits of a double. Every other field must match exactly.
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.handle, want.handle);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.x2, want.x2);
    EXPECT_EQ(got.y2, want.y2);
    EXPECT_DOUBLE_EQ(got.scale, want.scale);
    EXPECT_DOUBLE_EQ(got.angle, want.angle);
    EXPECT_EQ(got.mirrored, want.mirrored);
    EXPECT_EQ(got.sx, want.sx);
    EXPECT_EQ(got.sy, want.sy);
    EXPECT_EQ(got.transparent, want.transparent);
    EXPECT_EQ(got.brightness, want.brightness);
    EXPECT_EQ(got.green, want.green);
    EXPECT_EQ(got.blue, want.blue);
}

TEST_F(HeadlessKit, DrawsRecordTurningMirroringSourceOffsetAndFullBrightness) {
    const std::string dir = makeTempDir("headless_draws");
    const std::string path = dir + "/screen.png";
    // A stub 800 by 600 PNG in a temp directory gives the test a real image handle to draw with.
    writeFile(path, pngStub(800, 600));
    const int h = kit::loadImage(path.c_str());
    ASSERT_GE(h, 0);
    auto draw = [h](DrawCall::Kind kind, int x, int y, int x2, int y2) {
        // Fields the helper does not set keep DrawCall's defaults. The upright case passes only
        // because those defaults match a scale of 1.0, angle 0 and no mirroring.
        DrawCall d;
        d.kind = kind;
        d.handle = h;
        d.x = x, d.y = y, d.x2 = x2, d.y2 = y2;
        return d;
    };
    struct Case {
        const char* what;
        std::function<void()> call;
        DrawCall want;
    };
    std::vector<Case> cases;
    {
        DrawCall d = draw(DrawCall::Kind::Rotated, 400, 300, 0, 0);
        d.scale = 0.5, d.angle = 1.25, d.mirrored = true, d.transparent = true;
        cases.push_back({"turned, half size, mirrored",
                         [h] { kit::drawRotated(400, 300, 0.5, 1.25, h, true, true); }, d});
    }
    cases.push_back({"upright, not mirrored", [h] { kit::drawRotated(50, 60, 1.0, 0.0, h, false); },
                     draw(DrawCall::Kind::Rotated, 50, 60, 0, 0)});
    {
        // The iris shows the picture where it lies: the source offset is the window's corner.
        DrawCall d = draw(DrawCall::Kind::Clipped, 120, 80, 420, 280);
        // drawClipped records its far corner as the position plus the size: 120 + 300 = 420 and 80
        // + 200 = 280.
        d.sx = 120, d.sy = 80;
        cases.push_back(
            {"iris window", [h] { kit::drawClipped(120, 80, 120, 80, 300, 200, h, false); }, d});
    }
    {
        DrawCall d = draw(DrawCall::Kind::Clipped, 10, 20, 60, 80);
        // Here the corner is 10 + 50 = 60 and 20 + 60 = 80, and a negative source offset such as
        // -3 is recorded as given.
        d.sx = 5, d.sy = -3, d.mirrored = true, d.transparent = true;
        cases.push_back({"mirrored portrait, shifted",
                         [h] { kit::drawClipped(10, 20, 5, -3, 50, 60, h, true, true); }, d});
    }
    {
        DrawCall d = draw(DrawCall::Kind::Image, 0, 0, 0, 0);
        // The tint set before the draw is stored on the draw's own record, not only as kit state.
        d.brightness = 10, d.green = 20, d.blue = 30;
        cases.push_back({"tinted",
                         [h] {
                             kit::setBrightness(10, 20, 30);
                             kit::drawImage(0, 0, h, false);
                         },
                         d});
    }
    {
        DrawCall d = draw(DrawCall::Kind::Stretched, 0, 0, 800, 600);
        d.brightness = 0, d.green = 255, d.blue = 128;
        cases.push_back({"brightness outside 0..255 is held to it, as the SDL kit does",
                         [h] {
                             // -40 is held to 0 and 999 to 255, while 128 is inside the range and
                             // kept.
                             kit::setBrightness(-40, 999, 128);
                             kit::drawStretched(0, 0, 800, 600, h, false);
                         },
                         d});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Full brightness is restored before each case so the tint from the tinted and clamped
        // cases does not carry into the next draw. Clearing the screen leaves exactly one recorded
        // draw for the assertion.
        kit::setBrightness(255, 255, 255);
        kit::clearScreen();
        c.call();
        ASSERT_EQ(kit::headless::frameDraws().size(), 1u);
        expectSameDraw(kit::headless::frameDraws()[0], c.want);
    }
}

}  // namespace
