// Loading behind the title's first frame: the queue's order and pace, and a
// game loaded in stages ending with exactly the pictures of one loaded at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/state_reset.h"
#include "core/asset_ids.h"
#include "core/load_queue.h"
#include "kit/headless/headless.h"
#include "scenes/deck_editor.h"
#include "tests/test_support.h"

namespace {

TEST(LoadQueue, LoadsWaitWhileAQueueCollectsAndRunOldestFirst) {
    std::vector<int> ran;
    loadLater([&ran] { ran.push_back(0); });  // nothing collects: at once
    EXPECT_EQ(ran, std::vector<int>{0});

    LoadQueue queue;
    collectLoads(&queue);
    for (int i = 1; i <= 5; ++i) loadLater([&ran, i] { ran.push_back(i); });
    collectLoads(nullptr);
    EXPECT_EQ(ran, std::vector<int>{0});
    EXPECT_EQ(queue.size(), 5u);

    queue.run(2);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    queue.runFor(0.0);  // a spent budget still runs one, so the queue empties
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    queue.runAll();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(queue.empty());
    queue.run(3);  // nothing left: nothing happens
    queue.runFor(4.0);
    EXPECT_EQ(ran.size(), 6u);
}

// In the browser the pictures behind the title may still be downloading: a
// frame's loads stop at the first whose file has not arrived, and go on, in
// order, once it has. run() and runAll() do not stop (the kit waits for the file).
TEST(LoadQueue, AFrameStopsAtAFileStillOnItsWay) {
    static std::vector<std::string> coming;
    coming = {"b.png", "d.png"};
    std::vector<std::string> ran;
    LoadQueue queue;
    queue.fileComing = [](const char* file) {
        return std::find(coming.begin(), coming.end(), file) != coming.end();
    };
    std::int32_t handles[3] = {};  // missing files: the kit gives no picture
    collectLoads(&queue);
    int i = 0;
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        loadPictureLater(handles[i++], file);
        queue.add([&ran, file] { ran.push_back(file); }, file);
    }
    loadLater([&ran] { ran.push_back("no file"); });
    queue.add([&ran] { ran.push_back("d.png"); }, "d.png");
    collectLoads(nullptr);
    const std::size_t all = queue.size();

    queue.runFor(1000.0);  // a.png's two loads, then b.png is not there yet
    EXPECT_EQ(ran, std::vector<std::string>{"a.png"});
    EXPECT_EQ(queue.size(), all - 2);
    queue.runFor(1000.0);  // still not there: nothing runs, not even one
    EXPECT_EQ(queue.size(), all - 2);

    coming = {"d.png"};  // b.png arrived
    queue.runFor(1000.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a.png", "b.png", "c.png", "no file"}));
    EXPECT_EQ(queue.size(), 1u);

    queue.runAll();  // a whole run does not stop
    EXPECT_EQ(ran.back(), "d.png");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(handles[1], -1);
    kit::headless::resetAll();
}

class StagedLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dataDir());
    }
    void TearDown() override {
        resetProcessState();
        kit::headless::resetAll();
        std::filesystem::current_path(previous_);
    }
    static const std::string& dataDir() { return stubAssetKitDir(); }

    // Every picture the game holds a handle to, by the file it came from.
    static std::vector<std::string> picturePaths(const GameContext& g) {
        std::vector<std::string> paths;
        auto add = [&paths](std::initializer_list<std::int32_t> handles) {
            for (std::int32_t h : handles) paths.push_back(kit::headless::handlePath(h));
        };
        auto addAll = [&add](const auto& handles) {
            for (std::int32_t h : handles) add({h});
        };
        const FrontEnd& fe = g.frontEnd;
        addAll(fe.images.pictures);
        addAll(fe.images.buttons);
        add({fe.images.endRoll, fe.images.titleShot, fe.images.iris});
        addAll(fe.images.battleOnly);
        addAll(fe.images.deck.cards);
        add({fe.images.deck.enter, fe.images.deck.enterHover, fe.images.deck.reset,
             fe.images.deck.resetHover});
        for (const BattleImages* im : {&g.com.images, &g.net.images}) {
            addAll(im->cardImages);
            addAll(im->operatorImages);
            addAll(im->operatorAnimImages);
            addAll(im->turnBadgeImages);
            addAll(im->decideImages);
            addAll(im->attackButtonImages);
            addAll(im->recoverButtonImages);
            addAll(im->drawButtonImages);
            addAll(im->heroImages);
            addAll(im->opponentImages);
            addAll(im->lifeImages);
            addAll(im->turnFrameImages);
            add({im->disabledImage, im->portraitFrameImage, im->hpFrameImage, im->hpBackImage,
                 im->cardBackImage});
        }
        for (const EffectStrips* s : {&g.com.strips, &g.net.strips}) {
            addAll(s->attackCells);
            addAll(s->recoverCells);
        }
        return paths;
    }

    std::vector<std::string> loadedAtOnce() {
        kit::headless::resetAll();
        resetProcessState();
        auto g = std::make_unique<GameContext>();
        loadGame(*g);
        return picturePaths(*g);
    }

    std::filesystem::path previous_;
};

TEST_F(StagedLoading, TheTitleComesFirstAndTheRestEndsAsIfLoadedAtOnce) {
    const std::vector<std::string> atOnce = loadedAtOnce();
    for (const std::string& path : atOnce) EXPECT_FALSE(path.empty());

    kit::headless::resetAll();
    resetProcessState();
    auto g = std::make_unique<GameContext>();
    LoadQueue later;
    loadGame(*g, &later);
    // What the title and a click on it show is there; the menus' and the
    // battle's pictures wait.
    const FrontEnd& fe = g->frontEnd;
    for (int h : {fe.images.pictures[picture::TitleBackground], fe.images.pictures[picture::Logo],
                  fe.images.titleShot, fe.images.iris}) {
        EXPECT_GE(h, 0);
    }
    EXPECT_EQ(fe.images.pictures[picture::MenuBackground], -1);
    EXPECT_EQ(g->com.images.cardImages[0], -1);
    EXPECT_EQ(fe.images.deck.enter, -1);
    EXPECT_TRUE(fe.images.battleOnly.empty());
    ASSERT_FALSE(later.empty());

    later.runAll();
    EXPECT_EQ(picturePaths(*g), atOnce);
}

}  // namespace
