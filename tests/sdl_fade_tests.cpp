// The blocking fade on the SDL kit: closing the window during it ends it at
// the next present, as the headless kit ends it at a scripted close.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kit/kit.h"
#include "scenes/front_end.h"

namespace {

TEST(SdlFade, ClosingTheWindowEndsTheFadeAtTheNextPresent) {
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
    };
    const Case cases[] = {
        {"quit", SDL_QUIT, 0},
        {"the window's close button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        FrontEnd fe;  // no pictures: the fade still presents its 102 frames
        fe.handover.fadeToBattle = 1;
        const long long start = kit::presentedFrames();
        // The player closes the window ten frames into the fade.
        long long pushedAt = -1;
        std::thread player([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (kit::presentedFrames() - start < 10 &&
                   std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            SDL_Event e{};
            e.type = c.type;
            e.window.event = c.windowEvent;
            pushedAt = kit::presentedFrames() - start;
            SDL_PushEvent(&e);
        });
        runFade(fe);
        const long long ended = kit::presentedFrames() - start;
        player.join();
        EXPECT_TRUE(kit::windowClosed());
        ASSERT_GE(pushedAt, 10);
        // Seen by the present running when it came, or else by the next one.
        EXPECT_GE(ended, pushedAt);
        EXPECT_LE(ended, pushedAt + 1);
        kit::shutdown();
    }
}

}  // namespace
