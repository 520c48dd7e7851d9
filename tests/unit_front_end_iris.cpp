// The iris, the floating character and the title's animation.

#include "tests/front_end_fixture.h"

namespace {

// ---- iris -------------------------------------------------------------------

TEST_F(FrontEndTest, IrisClosesIn245StepsAndReopensIn245) {
    // Each run starts from a reset handover, so the open and closed positions below are the values
    // resetHandover leaves.
    resetHandover(fe);
    int steps = 0;
    // The 1000-step cap ends the loop if irisClosed never becomes true, so a broken close fails
    // the count check instead of hanging.
    while (!irisClosed(fe) && steps < 1000) {
        irisCloseStep(fe);
        ++steps;
        // windowX stays at 0 through step 93 and first moves, by 2, on step 94.
        if (steps == 93) {
            EXPECT_EQ(fe.handover.iris.windowX, 0) << "the window waits for 93 steps";
        }
        if (steps == 94) {
            EXPECT_EQ(fe.handover.iris.windowX, 2) << "and shrinks from the 94th";
        }
    }
    EXPECT_EQ(steps, 245);
    EXPECT_EQ(fe.handover.iris.frames, 245);

    // The reopening starts from the closed state left by the loop above.
    steps = 0;
    while (!irisOpen(fe) && steps < 1000) {
        irisOpenStep(fe);
        ++steps;
    }
    EXPECT_EQ(steps, 245);
    // Each side moves 4.5 per step, so 245 steps cover 1102.5 each way and the sides land back on
    // their starting floats.
    EXPECT_EQ(fe.handover.iris.left, -800.0f) << "single-precision steps of 4.5 come back exactly";
    EXPECT_EQ(fe.handover.iris.right, 1600.0f);
    EXPECT_EQ(fe.handover.iris.frames, 245) << "opening does not count frames";
}

TEST_F(FrontEndTest, TheIrisClosesAgainInAsManyStepsAsTheMenuOpenedIt) {
    // The ending roll's pause: as long as the main menu was on screen.
    for (int menuFrames : {245, 246, 300, 1000, 5000}) {
        closeIrisFromOpen();
        // Open steps beyond the 245 needed still count. After 5000 of them, closing takes 5000
        // steps.
        for (int i = 0; i < menuFrames; ++i) irisOpenStep(fe);
        ASSERT_TRUE(irisOpen(fe));
        int steps = 0;
        // The cap of 100000 sits well above the largest menuFrames value, 5000.
        while (!irisClosed(fe) && steps < 100000) {
            irisCloseStep(fe);
            ++steps;
        }
        EXPECT_EQ(steps, menuFrames);
    }
}

TEST_F(FrontEndTest, DrawThroughIrisShowsThePictureInsideTheWindowUnderTheCircle) {
    struct Case {
        const char* name;
        int closeSteps;
        int openSteps;
        bool pictureShown;
        int wx1, wy1, wx2, wy2;  // the visible part of the picture
        int l, t, r, b;          // the circle picture, stretched
    };
    // Horizontally the circle's left edge is -800 + 4.5 per close step and -4.5 per open step. For
    // example 245 closes then 345 opens gives -800 + 1102.5 - 1552.5 = -1250. The closed case's
    // bottom above its top (293 < 306) is what the draw produced.
    const Case cases[] = {
        {"open", 0, 0, true, 0, 0, 800, 600, -800, -600, 1600, 1200},
        // Truncation toward zero: -345.5 gives -345, not -346.
        {"closing, 101 steps", 101, 0, true, 16, 16, 784, 584, -345, -226, 1145, 826},
        {"closed", 245, 0, false, 0, 0, 0, 0, 302, 306, 497, 293},
        {"opened past open", 245, 345, true, 0, 0, 800, 600, -1250, -970, 2050, 1569},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetHandover(fe);
        for (int i = 0; i < c.closeSteps; ++i) irisCloseStep(fe);
        for (int i = 0; i < c.openSteps; ++i) irisOpenStep(fe);
        // Clearing first leaves drawsOf only the draws made by this drawThroughIris call.
        kit::clearScreen();
        drawThroughIris(fe, fe.images.titleShot);

        const auto shot = drawsOf(assets::kTitleShot);
        if (c.pictureShown) {
            ASSERT_EQ(shot.size(), 1u);
            EXPECT_EQ(shot[0].kind, Kind::Clipped);
            EXPECT_FALSE(shot[0].transparent);
            EXPECT_EQ(shot[0].x, c.wx1);
            EXPECT_EQ(shot[0].y, c.wy1);
            EXPECT_EQ(shot[0].x2, c.wx2);
            EXPECT_EQ(shot[0].y2, c.wy2);
        } else {
            EXPECT_TRUE(shot.empty()) << "the window has no height left";
        }
        const auto circle = drawsOf(assets::kIris);
        ASSERT_EQ(circle.size(), 1u);
        EXPECT_EQ(circle[0].kind, Kind::Stretched);
        EXPECT_TRUE(circle[0].transparent);
        EXPECT_EQ(circle[0].x, c.l);
        EXPECT_EQ(circle[0].y, c.t);
        EXPECT_EQ(circle[0].x2, c.r);
        EXPECT_EQ(circle[0].y2, c.b);
    }
}

// ---- floating character and title animation --------------------------------------

TEST_F(FrontEndTest, TheCharacterBobsBetween350And454AndIsDrawnWhereItFloats) {
    // Sentinels far outside the range, so the first frame sets both extremes.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        floatCharacter(fe);
        lowest = std::min(lowest, fe.character.y);
        highest = std::max(highest, fe.character.y);
        // The speed stays within about 2 on every frame of the run.
        ASSERT_LE(std::abs(fe.character.speed), 2.05f) << "frame " << i;
    }
    EXPECT_NEAR(lowest, 350.0f, 0.05f);
    EXPECT_NEAR(highest, 454.04f, 0.05f);

    // 401.9 is drawn at 401, which checks that y is truncated, not rounded.
    fe.character.y = 401.9f;
    kit::clearScreen();
    drawMenuFrame(fe);
    const auto character = drawsOf(assets::kFrontPictures[picture::Character]);
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0].x, 600);
    EXPECT_EQ(character[0].y, 401) << "y truncated";
    EXPECT_DOUBLE_EQ(character[0].scale, 0.3);
    EXPECT_TRUE(character[0].transparent);
    const auto bubble = drawsOf(assets::kFrontPictures[picture::Bubble]);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_EQ(bubble[0].x, 480);
    EXPECT_EQ(bubble[0].y, 55);
    const auto background = drawsOf(assets::kFrontPictures[picture::MenuBackground]);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_FALSE(background[0].transparent);
}

TEST_F(FrontEndTest, TheTitleScrollsPulsesAndBlinks) {
    double smallest = 10, largest = 0;
    int promptFrames = 0;
    for (int i = 1; i <= 1010; ++i) {
        ASSERT_EQ(frame(SceneTitle), SceneTitle);
        const auto background = drawsOf(assets::kFrontPictures[picture::TitleBackground]);
        ASSERT_EQ(background.size(), 1u);
        // The background moves left one pixel a frame for 800 frames, snaps back to 0 on frame
        // 801, then moves left again. Frame 802 gives -1.
        const int expectedX = i <= 800 ? -i : (i == 801 ? 0 : -(i - 801));
        ASSERT_EQ(background[0].x, expectedX) << "frame " << i;

        const auto logo = drawsOf(assets::kFrontPictures[picture::Logo]);
        ASSERT_EQ(logo.size(), 1u);
        EXPECT_EQ(logo[0].x, 400);
        EXPECT_EQ(logo[0].y, 200);
        EXPECT_TRUE(logo[0].transparent);
        smallest = std::min(smallest, logo[0].scale);
        largest = std::max(largest, logo[0].scale);

        // The prompt is shown 50 frames out of every 101, from the first.
        const bool shown = (i - 1) % 101 < 50;
        // A null result means the prompt text was not drawn this frame.
        const auto* prompt = textDrawn("マウスクリックでスタート");
        ASSERT_EQ(prompt != nullptr, shown) << "frame " << i;
        if (prompt) {
            ++promptFrames;
            EXPECT_EQ(prompt->x, 50);
            EXPECT_EQ(prompt->y, 400);
            EXPECT_EQ(prompt->colour, kit::colour(125, 100, 0));
            EXPECT_EQ(prompt->fontSize, 60);
        }
    }
    // 1010 frames are ten full 101-frame cycles, each showing the prompt for 50 frames, so 500.
    EXPECT_EQ(promptFrames, 500);
    // Across the run the logo's scale pulses between about 0.895 and 1.205.
    EXPECT_NEAR(smallest, 0.895, 1e-4);
    EXPECT_NEAR(largest, 1.205, 1e-4);
}

TEST_F(FrontEndTest, HoldingSpaceOnTheTitleMovesTheRollsStart) {
    kit::headless::setKey(kit::Key::Space, true);
    for (int i = 0; i < 7; ++i) frame(SceneTitle);
    // Setting titleIrisActive shows that the held key keeps moving the roll while the iris runs.
    fe.handover.titleIrisActive = 1;  // also while the iris runs
    for (int i = 0; i < 5; ++i) frame(SceneTitle);
    kit::headless::setKey(kit::Key::Space, false);
    // The frame with Space released adds nothing, so 7 + 5 held frames give y = 12, one per frame.
    frame(SceneTitle);
    EXPECT_EQ(fe.endRoll.y, 12);
}

}  // namespace
