// The battle against another player on the battle screen: the portraits as
// this game picked them, the peer's operator row, the one-step defence line,
// no recoveries-left count or input sleep, and the lost-connection notice.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle_view/battle_screen.h"
#include "battle_view/net_battle_view.h"
#include "core/asset_manifest.h"
#include "net/net_battle.h"
#include "tests/battle_screen_fixture.h"

namespace {

class NetBattleScreenTest : public BattleScreenTest {
  protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        netBattleConstruct(n);
        // As the game does: the pictures the computer battle loaded.
        netBattleShareImages(n, b.images, b.strips);
        netBattleReset(n);
        n.rules.battlePhase = PhaseAttackInput;  // started
        n.rules.inputStep = 1;
        n.rules.playerHand = {1, 2, 3, 4, 5};
    }
    void TearDown() override {
        netBattleReleaseDealt(n);
        BattleScreenTest::TearDown();
    }
    std::vector<Draw> netFrame() {
        kit::clearScreen();
        drawNetBattle(n);
        return kit::headless::frameDraws();
    }
    NetBattle n;
};

TEST_F(NetBattleScreenTest, PortraitsFollowTheAvatarModeAndType) {
    struct Case {
        int mode;
        int type;
        std::string bottomLeft, topRight;
        int frameY;  // where the frame goes: over the rival
    };
    const Case cases[] = {
        {0, 0, assets::kHeroPoses[0], assets::kOpponentPoses[0], 0},
        {0, 5, assets::kHeroPoses[0], assets::kOpponentPoses[15], 0},
        {1, 2, assets::kOpponentPoses[6], assets::kHeroPoses[0], 340},
        {1, 4, assets::kOpponentPoses[12], assets::kHeroPoses[0], 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " type " + std::to_string(c.type));
        n.avatarMode = c.mode;
        n.avatarType = c.type;
        const auto draws = netFrame();
        const auto own = withPath(draws, c.bottomLeft);
        const auto peer = withPath(draws, c.topRight);
        ASSERT_EQ(own.size(), 1u);
        ASSERT_EQ(peer.size(), 1u);
        EXPECT_EQ(own[0].x, 0);
        EXPECT_EQ(own[0].y, 340);
        EXPECT_EQ(peer[0].x, 700);
        EXPECT_EQ(peer[0].y, 0);
        const auto frames = withPath(draws, assets::kPortraitFrame);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].x, c.frameY == 340 ? 0 : 700);
        EXPECT_EQ(frames[0].y, c.frameY);
    }
    // Before its first frame has run the battle has picked nobody yet.
    n.rules.battlePhase = PhaseStart;
    const auto draws = netFrame();
    EXPECT_TRUE(withPath(draws, assets::kHeroPoses[0]).empty());
    EXPECT_TRUE(withPath(draws, assets::kPortraitFrame).empty());
}

TEST_F(NetBattleScreenTest, SharesThePicturesButKeepsItsOwnEffectCounters) {
    ASSERT_GE(b.images.cardImages[0], 0);
    b.strips.attackFrame = 17;
    b.strips.recoverFrame = 42;
    n.strips.attackFrame = 5;
    n.strips.recoverFrame = 6;
    netBattleShareImages(n, b.images, b.strips);
    EXPECT_EQ(n.images.cardImages[0], b.images.cardImages[0]);
    EXPECT_EQ(n.images.heroImages[0], b.images.heroImages[0]);
    EXPECT_TRUE(std::equal(std::begin(n.strips.attackCells), std::end(n.strips.attackCells),
                           std::begin(b.strips.attackCells)));
    EXPECT_TRUE(std::equal(std::begin(n.strips.recoverCells), std::end(n.strips.recoverCells),
                           std::begin(b.strips.recoverCells)));
    EXPECT_EQ(n.strips.attackFrame, 0) << "the counters start afresh, not at the computer's";
    EXPECT_EQ(n.strips.recoverFrame, 0);
    EXPECT_EQ(b.strips.attackFrame, 17);
}

TEST_F(NetBattleScreenTest, ThePeersOperatorRowShowsItsStocksOnEveryFrame) {
    const int stocks[kOperatorCount] = {3, 0, 2, 1};
    std::copy(std::begin(stocks), std::end(stocks), n.peer.peerOperatorStock);
    for (const int turn : {1, 0}) {
        SCOPED_TRACE(turn == 1 ? "own turn" : "peer's turn");
        n.rules.playerTurn = turn;
        const auto draws = netFrame();
        for (int k = 0; k < kOperatorCount; ++k) {
            const auto small = withPath(draws, assets::kOperatorCards[k]);
            const Draw* inRow = nullptr;
            for (const Draw& d : small) {
                if (d.y == 70) inRow = &d;
            }
            ASSERT_NE(inRow, nullptr) << "operator " << k;
            EXPECT_EQ(inRow->x, 160 + 80 * k);
            EXPECT_DOUBLE_EQ(inRow->scale, 0.4);
            EXPECT_FALSE(inRow->transparent);
            const Draw* count = textAt(draws, 185 + 80 * k, 60);
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->text, std::to_string(stocks[k]));
            EXPECT_EQ(count->colour, kWhite);
        }
    }
}

// Every picture and count of the row is clear of the turn badge (drawn over
// it) and of the peer's face-down cards: all four counts can be read.
TEST_F(NetBattleScreenTest, ThePeersOperatorRowIsClearOfTheBadgeAndTheCards) {
    const ScreenRect& badge = n.layout.exprPanel.badgeRect;
    const int cardsLeft =
        n.layout.opponentHandSlots[0].x - 25;  // a card back at scale 0.5 is 50 wide
    struct Box {
        int left, top, right, bottom;
    };
    const auto clear = [&](const Box& box) {
        const bool underBadge = box.left < badge.right && box.right > badge.left &&
                                box.top < badge.bottom && box.bottom > badge.top;
        return !underBadge && box.right <= cardsLeft && box.left >= 0;
    };
    const auto draws = netFrame();
    for (int k = 0; k < kOperatorCount; ++k) {
        SCOPED_TRACE("operator " + std::to_string(k));
        const auto small = withPath(draws, assets::kOperatorCards[k]);
        const auto inRow =
            std::find_if(small.begin(), small.end(), [](const Draw& d) { return d.y == 70; });
        ASSERT_NE(inRow, small.end());
        // A 100 x 100 picture at scale 0.4, centred.
        EXPECT_TRUE(clear({inRow->x - 20, inRow->y - 20, inRow->x + 20, inRow->y + 20}));
        // The count: one digit of the battle's text (40) is 20 wide and 40 high.
        EXPECT_TRUE(clear({inRow->x + 25, 60, inRow->x + 45, 100}));
    }
}

TEST_F(NetBattleScreenTest, ThePeersDefenceShowsOnlyItsFirstStepWithTheWholeValue) {
    n.rules.playerTurn = 1;
    n.opponent.defenseOperators[0] = kOpTimes;
    n.opponent.defenseNumbers[0] = 3;
    n.opponent.defenseOperators[1] = kOpPlus;
    n.opponent.defenseNumbers[1] = 4;
    for (int p = 0; p < 4; ++p) n.opponent.defenseShown[p] = 1;
    n.rules.damageToOpponent = 19;
    n.rules.battlePhase = PhaseAnnounceOpponentDefense;  // its result arrived
    const auto draws = netFrame();
    EXPECT_EQ(row(draws, 150),
              (std::vector<Cell>{{200, "×"}, {300, "3"}, {400, "＝"}, {500, "19"}}));
}

TEST_F(NetBattleScreenTest, NoRecoverCountNoInputSleepAndThePeersBannerEnds) {
    n.rules.playerTurn = 0;
    n.anims.bannerAnim.opponentBannerActive = 1;
    n.anims.bannerAnim.opponentBannerX = -990;
    n.anims.bannerAnim.opponentBannerHold = 0;
    const auto draws = netFrame();
    EXPECT_EQ(textAt(draws, 657, 255), nullptr);
    EXPECT_EQ(n.rules.inputCooldown, -1);
    EXPECT_EQ(n.anims.bannerAnim.opponentBannerActive, 0);
}

TEST_F(NetBattleScreenTest, ALostConnectionPutsItsNoticeOverTheBattle) {
    auto hasText = [](const std::vector<Draw>& draws, const std::string& text) {
        for (const Draw& d : draws) {
            if (d.kind == Kind::Text && d.text == text) return true;
        }
        return false;
    };
    auto draws = netFrame();
    EXPECT_FALSE(hasText(draws, "通信が切れました"));
    n.connectionLost = true;
    draws = netFrame();
    EXPECT_TRUE(hasText(draws, "通信が切れました"));
    EXPECT_TRUE(hasText(draws, "クリックでタイトルへ"));
    // Drawn last, over everything the battle drew.
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().kind, Kind::Text);
    EXPECT_EQ(draws.back().text, "クリックでタイトルへ");
    // The battle goes on being drawn under it.
    EXPECT_FALSE(withPath(draws, assets::kHpFrame).empty());
}

// Both lines stand inside a dark panel of their own with a margin: white text
// on the pale ribbon could not be read, and its second line ran off it.
TEST_F(NetBattleScreenTest, TheLostNoticeIsReadableOnAPanelOfItsOwn) {
    n.connectionLost = true;
    const auto draws = netFrame();
    const Draw* panel = nullptr;
    for (const Draw& d : draws) {
        if (d.kind == Kind::Fill) panel = &d;  // the last fill is the one under the words
    }
    ASSERT_NE(panel, nullptr) << "the notice has a panel";
    const int r = (panel->colour >> 16) & 255, g = (panel->colour >> 8) & 255,
              bl = panel->colour & 255;
    EXPECT_LT(r + g + bl, 200) << "a dark panel under white text";
    EXPECT_GE(panel->alpha, 200);
    for (const char* line : {"通信が切れました", "クリックでタイトルへ"}) {
        SCOPED_TRACE(line);
        const auto it = std::find_if(draws.begin(), draws.end(), [&](const Draw& d) {
            return d.kind == Kind::Text && d.text == line;
        });
        ASSERT_NE(it, draws.end());
        EXPECT_EQ(it->colour, kWhite);
        EXPECT_GT(it - draws.begin(), panel - draws.data()) << "drawn over the panel";
        // Full-width characters of the battle's text (40) are 40 wide and high.
        const int width = 40 * static_cast<int>(std::string(line).size() / 3);
        constexpr int kMargin = 8;
        EXPECT_GE(it->x, panel->x + kMargin);
        EXPECT_LE(it->x + width, panel->x2 - kMargin);
        EXPECT_GE(it->y, panel->y + kMargin);
        EXPECT_LE(it->y + 40, panel->y2 - kMargin);
    }
}

// The board's texts do not depend on the size something drew at before: the
// silent-peer band (22) and the hand-over screen (18) left theirs behind, and
// every number, "＝" and 決 定 of the following frames came out that small,
// the lost notice too, which then stood off the middle of its panel.
TEST_F(NetBattleScreenTest, TheBoardsTextsKeepTheirSizesWhateverWasDrawnBefore) {
    // Each text with its size (the turn banner moves from frame to frame).
    using Sized = std::pair<std::string, int>;
    auto placedTexts = [](const std::vector<Draw>& draws) {
        std::vector<Sized> out;
        for (const Draw& d : draws) {
            if (d.kind == Kind::Text) out.emplace_back(d.text, d.fontSize);
        }
        return out;
    };
    kit::setFontSize(kBattleTextSize);
    const auto fresh = placedTexts(netFrame());
    ASSERT_FALSE(fresh.empty());

    struct Before {
        const char* what;
        void (*draw)(NetBattle&);
    };
    const Before befores[] = {
        {"a smaller size left by another screen", [](NetBattle&) { kit::setFontSize(18); }},
        {"the silent-peer band",
         [](NetBattle& nb) {
             nb.peerSilentFrames = kPeerSilentFrames;
             kit::clearScreen();
             drawNetBattle(nb);
             nb.peerSilentFrames = 0;
         }},
    };
    for (const Before& before : befores) {
        SCOPED_TRACE(before.what);
        kit::setFontSize(kBattleTextSize);
        before.draw(n);
        EXPECT_EQ(placedTexts(netFrame()), fresh);
        // The lost notice: both lines at the battle's size, whatever came before.
        before.draw(n);
        n.connectionLost = true;
        const auto lost = netFrame();
        n.connectionLost = false;
        int lines = 0;
        for (const Draw& d : lost) {
            if (d.kind != Kind::Text) continue;
            if (d.text == "通信が切れました" || d.text == "クリックでタイトルへ") {
                EXPECT_EQ(d.fontSize, kBattleTextSize) << d.text;
                ++lines;
            }
        }
        EXPECT_EQ(lines, 2);
    }
}

}  // namespace
