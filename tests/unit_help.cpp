// The F1 help: which frames it takes from the game, how its pages turn and
// close, and that its text fits the 800 x 600 window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/trace.h"
#include "kit/headless/headless.h"
#include "scenes/help.h"
#include "scenes/help_text.h"
#include "tests/test_support.h"

namespace {

using kit::Key;

// One frame's live input: a mask of held mouse buttons (0 for none) and the keys held down.
struct Input {
    int buttons;
    std::vector<Key> keys;
};

// What one frame should yield; page is compared only when owned is true, so 0 fills it otherwise.
struct Expect {
    bool owned;  // the help took the frame from the game
    int page;    // the page shown (when owned)
};

struct Case {
    const char* what;
    std::vector<Input> frames;
    std::vector<Expect> expected;
};

// Short names so the case tables read as button masks.
const int L = kit::kMouseLeft;
const int R = kit::kMouseRight;

class HelpTest : public ::testing::Test {
  protected:
    // Each test starts from reset headless input and draw state with the kit initialised.
    void SetUp() override {
        kit::headless::resetAll();
        kit::initialise();
    }
    void TearDown() override {
        // A test's sink lambda captures that test's local vector by reference, so it is cleared
        // before the vector goes out of scope.
        setTraceSink(nullptr);
        kit::headless::resetAll();
    }

    // Sets the live input of one frame, as held keys and buttons.
    static void hold(const Input& in) {
        // Pending messages are handled before the new input is set, so the frame sees only what
        // hold sets.
        kit::processMessages();
        kit::headless::setButtons(in.buttons);
        // Only these three keys are ever held by the tables, so releasing them first keeps a key
        // from one frame from staying down into the next.
        for (Key k : {Key::Escape, Key::Space, Key::F1}) kit::headless::setKey(k, false);
        for (Key k : in.keys) kit::headless::setKey(k, true);
    }

    // One FrontEnd serves every case of a test; gtest builds a fresh fixture for each test.
    FrontEnd fe;
};

// Each case feeds one Input per frame and checks the Expect of the same index, so a closing input
// shows as owned on its own frame and as not owned only on the frame after it is released.
TEST_F(HelpTest, OpensOnF1TurnsAndClosesOnlyOnceTheClosingInputIsUp) {
    // Held F1 traced: frame 0 F1 opens page 1, frame 1 nothing, frames 2 and 3 F1 stay owned
    // because closing waits for the release, frame 4 is free, and the fresh F1 at frame 5 reopens
    // page 1.
    const Case cases[] = {
        {"a click turns to page 2, the next closes once released",
         {{0, {Key::F1}}, {0, {}}, {L, {}}, {L, {}}, {0, {}}, {L, {}}, {0, {}}},
         {{true, 1}, {true, 1}, {true, 2}, {true, 2}, {true, 2}, {true, 2}, {false, 0}}},
        {"Escape closes from page 1 and does not reach the game",
         {{0, {Key::F1}}, {0, {}}, {0, {Key::Escape}}, {0, {Key::Escape}}, {0, {}}},
         {{true, 1}, {true, 1}, {true, 1}, {true, 1}, {false, 0}}},
        {"a right click closes from page 1",
         {{0, {Key::F1}}, {0, {}}, {R, {}}, {0, {}}},
         {{true, 1}, {true, 1}, {true, 1}, {false, 0}}},
        {"a key turns the page like a click",
         {{0, {Key::F1}}, {0, {}}, {0, {Key::Space}}, {0, {}}, {0, {Key::Space}}, {0, {}}},
         {{true, 1}, {true, 1}, {true, 2}, {true, 2}, {true, 2}, {false, 0}}},
        {"F1 closes, and held on does not open the help again",
         {{0, {Key::F1}}, {0, {}}, {0, {Key::F1}}, {0, {Key::F1}}, {0, {}}, {0, {Key::F1}}},
         {{true, 1}, {true, 1}, {true, 1}, {true, 1}, {false, 0}, {true, 1}}},
        {"input held while F1 opens it must be let go before it counts",
         {{L, {Key::F1, Key::Space}}, {L, {Key::Space}}, {0, {}}, {L, {}}},
         {{true, 1}, {true, 1}, {true, 1}, {true, 2}}},
        {"clicks and keys without F1 leave the game alone",
         {{L, {}}, {0, {Key::Space}}, {R, {Key::Escape}}, {0, {}}},
         {{false, 0}, {false, 0}, {false, 0}, {false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh overlay per case, so no page or held input carries over between cases.
        HelpOverlay h;
        // Stops a case whose tables differ in length before expected[f] runs out of range.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            hold(c.frames[f]);
            // helpStep returns whether the help took this frame from the game.
            const bool owned = helpStep(h, fe);
            EXPECT_EQ(owned, c.expected[f].owned);
            if (owned) {
                EXPECT_EQ(h.page, c.expected[f].page);
            }
        }
    }
}

TEST_F(HelpTest, TracesOpeningTurningAndClosing) {
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    HelpOverlay h;
    for (const Input& in :
         std::vector<Input>{{0, {Key::F1}}, {0, {}}, {L, {}}, {0, {}}, {L, {}}, {0, {}}, {0, {}}}) {
        hold(in);
        helpStep(h, fe);
    }
    // Only changes are traced: the open, the turn to page 2, and the close on the release after
    // the second click; the idle frames add nothing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("e":"help","open":true,"page":1)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("e":"help","open":true,"page":2)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("e":"help","open":false,"page":0)"), std::string::npos) << lines[2];
}

TEST_F(HelpTest, DrawsItsPageAndGivesTheGameItsFontSizeBack) {
    // The battle's size is set first so the test can see that the help restores it.
    kit::setFontSize(40);  // what the battle draws with
    HelpOverlay h;
    hold({0, {Key::F1}});
    // The opening F1 frame also draws page 1, so its draws are already in frameDraws.
    ASSERT_TRUE(helpStep(h, fe));
    EXPECT_EQ(kit::fontSize(), 40);
    const auto& draws = kit::headless::frameDraws();
    bool title = false;
    for (const auto& d : draws) {
        // Later matches overwrite earlier ones, so the last draw of the title text decides.
        if (d.text == helpPage(1).title) title = d.fontSize == kHelpTitleSize;
    }
    EXPECT_TRUE(title);
}

TEST(HelpText, EveryLineFitsTheWindowAndAboveTheFooter) {
    // The usable width is the 800-pixel window less the margin on each side.
    const int room = 800 - 2 * kHelpMarginX;
    for (int page = 1; page <= kHelpPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const HelpPage& p = helpPage(page);
        EXPECT_LE(textWidth(p.title, kHelpTitleSize), room) << p.title;
        EXPECT_LE(textWidth(p.footer, kHelpFooterSize), room) << p.footer;
        EXPECT_LE(kHelpTitleY + kHelpTitleSize, kHelpFirstLineY);
        for (const HelpLine& line : p.lines) {
            EXPECT_LE(textWidth(line.text, kHelpTextSize), room) << line.text;
        }
        // Bottom of the last line: the first line's top, plus one pitch per later line, plus one
        // text height; three lines give kHelpFirstLineY + 2 * linePitch + kHelpTextSize.
        const int lastBottom =
            kHelpFirstLineY + static_cast<int>(p.lines.size() - 1) * p.linePitch + kHelpTextSize;
        EXPECT_LE(lastBottom, kHelpFooterY);
        EXPECT_LE(kHelpFooterY + kHelpFooterSize, 600);
    }
}

// The six rivals' names carry their readings, each in the gap above its own
// line, centred on the name and clear of the line above.
TEST(HelpText, RivalNamesCarryTheirReadingsBetweenTheLines) {
    // A plain test without the fixture, so it resets the kit and builds its own FrontEnd.
    kit::headless::resetAll();
    FrontEnd fe;
    // A fresh frame, so frameDraws lists only what drawHelpPage draws.
    kit::clearScreen();
    drawHelpPage(2, fe);
    const HelpPage& p = helpPage(2);
    const std::vector<std::pair<std::string, std::string>> names = {
        {"一般", "いっぱん"},           {"特攻", "とっこう"},   {"強固", "きょうこ"},
        {"超能力", "ちょうのうりょく"}, {"不器用", "ぶきよう"}, {"器用", "きよう"}};
    for (const auto& [name, reading] : names) {
        SCOPED_TRACE(name);
        const kit::headless::DrawCall* line = nullptr;
        const kit::headless::DrawCall* ruby = nullptr;
        for (const auto& d : kit::headless::frameDraws()) {
            // rfind at position 0 is a starts-with test: the line opens with a full-width space,
            // the name and another full-width space.
            if (d.text.rfind("　" + name + "　", 0) == 0) line = &d;
            if (d.text == reading) ruby = &d;
        }
        ASSERT_NE(line, nullptr);
        ASSERT_NE(ruby, nullptr);
        const int nameWidth = textWidth(name, kHelpTextSize);
        const int rubyWidth = textWidth(reading, ruby->fontSize);
        // The name begins one text size right of the line's x, past the leading full-width space,
        // and the reading's centre must land within 1 pixel of the name's centre.
        EXPECT_NEAR(ruby->x + rubyWidth / 2, line->x + kHelpTextSize + nameWidth / 2, 1);
        EXPECT_LE(ruby->y + ruby->fontSize, line->y);
        // The line above sits one pitch higher, so its bottom is line->y - linePitch +
        // kHelpTextSize.
        EXPECT_GE(ruby->y, line->y - p.linePitch + kHelpTextSize) << "clear of the line above";
        EXPECT_GE(ruby->fontSize, 10);
    }
}

}  // namespace
