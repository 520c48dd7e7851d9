// The headless kit and the runner's script: what tests and bots stand on.
#include <gtest/gtest.h>

#include "headless/options.h"
#include "headless/script.h"
#include "kit/kit_headless.h"
#include "tests/kit_contract.h"

// The headless kit's side of the kit contract (kit_contract.cpp).
namespace kit_contract {

using kit::headless::InputEvent;

void startKit() {
    kit::headless::resetAll();
    kit::initialise();
}
void stopKit() {
    kit::shutdown();
    kit::headless::resetAll();
}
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
    InputEvent down = now(InputEvent::Type::Press), up = now(InputEvent::Type::Release);
    if (tap == Tap::Left || tap == Tap::Right) {
        down.button = up.button = tap == Tap::Left ? kit::kMouseLeft : kit::kMouseRight;
    } else {
        down.type = up.type = InputEvent::Type::Key;
        down.key = up.key = tap == Tap::Escape ? kit::Key::Escape : kit::Key::Space;
        down.down = true;
    }
    kit::headless::setScript({down, up});
}
void queueEntryAnswers(const std::vector<int>& answers) {
    std::vector<InputEvent> events;
    for (int value : answers) {
        events.push_back(now(InputEvent::Type::Enter));
        events.back().value = value;
    }
    kit::headless::setScript(std::move(events));
}
void queueClose() {
    kit::headless::requestClose();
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

TEST(HeadlessScript, AMalformedLineIsRefusedWithItsNumber) {
    const char* bad[] = {
        "x move 1 2",           "1 jump",  "1 move 1",     "1 click middle 1 2", "1 key tab down",
        "1 key space sideways", "1 enter", "1 move 1 2 3", "-1 close",           "1 press",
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

class HeadlessKit : public ::testing::Test {
  protected:
    void SetUp() override { kit::headless::resetAll(); }
    void TearDown() override { kit::headless::resetAll(); }
};

TEST_F(HeadlessKit, NumberEntryAsksAgainUntilTheValueIsInRange) {
    std::vector<int> seen;
    kit::headless::setEventHook([&seen](const char* e, int value, const std::string&) {
        if (std::string(e) == "entry") seen.push_back(value);
    });
    kit::headless::setScript({{0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 1000},
                              {0, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, -4},
                              {3, InputEvent::Type::Enter, 0, 0, 0, kit::Key::Escape, false, 44}});
    EXPECT_EQ(kit::numberEntry(170, 100, 999, 0), 44);
    EXPECT_EQ(seen, (std::vector<int>{1000, -4, 44}));
    EXPECT_EQ(kit::presentedFrames(), 3) << "the entry presents frames until the answer is due";
}

TEST_F(HeadlessKit, NumberEntryEndsAtOnceWhenTheWindowCloses) {
    kit::headless::setScript({{2, InputEvent::Type::Close}});
    EXPECT_EQ(kit::numberEntry(0, 0, 999, 5), 5);
    EXPECT_TRUE(kit::windowClosed());
}

TEST_F(HeadlessKit, TheFrameLimitClosesTheRun) {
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
    kit::processMessages();
    int x = -1, y = -1;
    kit::mousePosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(kit::mouseButtons(), 0);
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
