// The remembered window size is one setting: a pair that is no sensible window
// (below 400 x 300, beyond the display) is replaced by the default as a whole.
#include <gtest/gtest.h>

#include "kit/common/window_size.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace {

// Each case passes a stored pair and a display size. The pair survives only if both sides are
// sensible; otherwise both sides are replaced at once. For example, 1024 x 80 returns 800 x 600,
// and the width is not kept. A 0 x 0 display drops only the display bound, so 3000 x 2000 passes
// but 20000 x 600 does not. When the display (640 x 480) is smaller than the default, the fallback
// is the display size.
TEST(WindowSize, APairOutsideTheSensibleRangeFallsBackAsAWhole) {
    struct Case {
        const char* what;
        int width, height, displayW, displayH;
        int expectedW, expectedH;
    };
    const Case cases[] = {
        {"the default", 800, 600, 1920, 1080, 800, 600},
        {"a larger window", 1280, 960, 1920, 1080, 1280, 960},
        {"the smallest", 400, 300, 1920, 1080, 400, 300},
        {"a whole display", 1920, 1080, 1920, 1080, 1920, 1080},
        {"too narrow: both sides go", 100, 600, 1920, 1080, 800, 600},
        {"too low: both sides go", 1024, 80, 1920, 1080, 800, 600},
        {"both too small", 100, 80, 1920, 1080, 800, 600},
        {"one pixel below", 399, 300, 1920, 1080, 800, 600},
        {"wider than the display", 2000, 700, 1920, 1080, 800, 600},
        {"taller than the display", 1000, 1200, 1920, 1080, 800, 600},
        {"a display smaller than the default", 900, 700, 640, 480, 640, 480},
        {"no display known: only the hard bound", 3000, 2000, 0, 0, 3000, 2000},
        {"no display known, absurd", 20000, 600, 0, 0, 800, 600},
        {"negative", -800, -600, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        // All cases share one test body, so the label tells which case a failing expectation
        // belongs to.
        SCOPED_TRACE(c.what);
        const kit::WindowSize size =
            kit::sensibleWindowSize(c.width, c.height, c.displayW, c.displayH);
        EXPECT_EQ(size.width, c.expectedW);
        EXPECT_EQ(size.height, c.expectedH);
    }
}

TEST(WindowSize, TheHeadlessKitOpensAtTheSamePairAndReportsItBack) {
    // Resetting before and after keeps headless state from leaking into other tests.
    kit::headless::resetAll();
    // The too-small 100 x 80 is reported back as 800 x 600, while the full-screen flag is kept
    // unchanged.
    kit::setWindowSettings({true, 100, 80});
    const kit::WindowSettings now = kit::windowSettings();
    EXPECT_TRUE(now.fullScreen);
    EXPECT_EQ(now.width, 800);
    EXPECT_EQ(now.height, 600);
    kit::headless::resetAll();
}

}  // namespace
