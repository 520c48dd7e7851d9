// The battle record's lifecycle, the shuffle and deal, and the edited deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/com_battle.h"
#include "battle/deck.h"
#include "battle/effect_strips.h"
#include "battle_view/battle_images.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "kit/kit.h"
#include "tests/test_support.h"

namespace {

// Exercises the battle record through the calls the scenes make. comBattleConstruct runs once;
// comBattleReset refills points and operators and shuffles a 25-card pile while keeping loaded
// pictures; battleStart deals the opening hand from the pile's front; comBattleRelease empties
// hand and pile. The BattleDeck fixture clears the global edited-deck state around each test and
// fills it as the editor hands it over, showing when edited cards replace the default deck and
// when they are ignored. Comparisons sort both sides, since only which cards circulate matters.
// The last test loads picture stubs of distinct widths from a temporary directory to prove each
// handle came from its own file.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> defaultDeck() {
    // The default deck is sorted once so it can be compared with the sorted cards in play.
    return sorted(std::vector<int>(std::begin(kDefaultDeck), std::end(kDefaultDeck)));
}

// Every card of the battle: the hand and the pile together.
std::vector<int> cardsInPlay(const BattleCore& b) {
    std::vector<int> all(b.playerHand.begin(), b.playerHand.end());
    all.insert(all.end(), b.drawPile.begin(), b.drawPile.end());
    return sorted(all);
}

class BattleDeck : public ::testing::Test {
  protected:
    void SetUp() override {
        // useEditedDeck and deckCards are globals shared by every test, so each test starts and
        // ends with no edited deck; -1 marks an empty slot in the hand-over.
        useEditedDeck = 0;
        std::fill(std::begin(deckCards), std::end(deckCards), -1);
        comBattleConstruct(b);
    }
    void TearDown() override {
        comBattleRelease(b);
        useEditedDeck = 0;
        std::fill(std::begin(deckCards), std::end(deckCards), -1);
    }
    // The editor's hand-over: values ascending, then -1.
    void confirmEditedDeck(std::vector<int> cards) {
        // Clearing first keeps the tail of a longer earlier deck from surviving behind a shorter
        // one.
        std::fill(std::begin(deckCards), std::end(deckCards), -1);
        std::sort(cards.begin(), cards.end());
        std::copy(cards.begin(), cards.end(), std::begin(deckCards));
        useEditedDeck = 1;
    }
    // One battle as the scenes run it: reset, start, then the result screen.
    std::vector<int> playBattle() {
        // The cards are collected after battleStart, so the hand and pile together show the whole
        // deck in circulation before release empties them.
        comBattleReset(b);
        battleStart(b);
        std::vector<int> cards = cardsInPlay(b);
        comBattleRelease(b);
        useEditedDeck = 0;  // the front end clears it after every battle
        return cards;
    }
    ComBattle b;
};

// 22 cards: 0..9 twice, and two more 5s.
const std::vector<int> kEdited22 = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                    5, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};

TEST_F(BattleDeck, ResetDealsTheDefaultDeckAndKeepsThePictures) {
    NUMCARD_SEED(11u);
    // Setting non-default values in every part shows that the reset restores rules, operators,
    // mind and animation values while leaving pictures and colours as loaded.
    b.images.cardImages[3] = 42;
    b.images.opponentImages[17] = 7;
    b.images.turnFrameImages[1] = 9;
    b.images.colours[2] = kit::colour(50, 50, 255);
    b.rules.playerHp = 3;
    b.rules.opponentHp = 48;
    b.rules.operators[2].stock = -1;
    b.rules.operators[2].available = 0;
    b.rules.exprNumbers[4] = 8;
    b.mind.comBigDivideUsed = 1;
    b.anims.hpBar.playerBarEnd = 102;
    b.rules.deck[0] = 9;
    comBattleReset(b);

    EXPECT_EQ(b.images.cardImages[3], 42);
    EXPECT_EQ(b.images.opponentImages[17], 7);
    EXPECT_EQ(b.images.turnFrameImages[1], 9);
    EXPECT_EQ(b.images.colours[2], kit::colour(50, 50, 255));
    EXPECT_EQ(b.rules.playerHp, 25);
    EXPECT_EQ(b.rules.opponentHp, 25);
    EXPECT_EQ(b.rules.operators[2].code, kCodeTimes);
    EXPECT_EQ(b.rules.operators[2].stock, 3);
    EXPECT_EQ(b.rules.operators[2].available, 1);
    EXPECT_EQ(b.rules.exprNumbers[4], -1);
    EXPECT_EQ(b.mind.comBigDivideUsed, 0);
    EXPECT_EQ(b.anims.hpBar.playerBarEnd, 450);
    EXPECT_EQ(b.rules.handCount, 5);
    EXPECT_EQ(b.rules.playerTurn, 1);
    EXPECT_EQ(b.rules.dealFlags, nullptr);
    EXPECT_TRUE(b.playerHand.empty());
    // All 25 cards sit in the pile and none in the hand until battleStart deals.
    ASSERT_EQ(b.drawPile.size(), 25u);
    EXPECT_EQ(cardsInPlay(b), defaultDeck());
}

TEST_F(BattleDeck, EveryPositionIsEquallyLikelyToComeFirstAndLast) {
    NUMCARD_SEED(20240611u);
    // Distinct values per position show where each dealt card came from.
    for (int i = 0; i < kDeckSize; ++i) b.rules.deck[i] = i;
    // 25000 deals give each of the 25 positions an expected 1000 first places and 1000 last
    // places.
    constexpr int kDeals = 25000;
    std::vector<int> first(kDeckSize, 0), last(kDeckSize, 0);
    std::vector<int> identity(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i) identity[i] = i;
    for (int d = 0; d < kDeals; ++d) {
        // The pile is emptied before every deal, so the sort check sees only this deal and proves
        // it holds each of the 25 positions exactly once.
        b.drawPile.clear();
        shuffleAndDeal(b, kDeckSize);
        ASSERT_EQ(sorted({b.drawPile.begin(), b.drawPile.end()}), identity) << "deal " << d;
        ++first[b.drawPile.front()];
        ++last[b.drawPile.back()];
    }
    // Chi-square, 24 degrees of freedom: 51.2 is the 0.1 % critical value. A
    // shuffle that never picks one position, or favours one by a fifth, lands far above.
    const double expected = double(kDeals) / kDeckSize;
    double chiFirst = 0, chiLast = 0;
    for (int i = 0; i < kDeckSize; ++i) {
        chiFirst += (first[i] - expected) * (first[i] - expected) / expected;
        chiLast += (last[i] - expected) * (last[i] - expected) / expected;
    }
    EXPECT_LT(chiFirst, 51.2);
    EXPECT_LT(chiLast, 51.2);
}

TEST_F(BattleDeck, DealOfFewerPositionsUsesOnlyThoseAndNothingOutside) {
    NUMCARD_SEED(3u);
    for (int i = 0; i < kDeckSize; ++i) b.rules.deck[i] = i;
    // Only positions 0..3 are dealt here. Asking for 60 is capped at the 25 the deck has, and -2
    // deals nothing.
    shuffleAndDeal(b, 4);
    EXPECT_EQ(sorted({b.drawPile.begin(), b.drawPile.end()}), (std::vector<int>{0, 1, 2, 3}));
    b.drawPile.clear();
    shuffleAndDeal(b, 60);  // more positions than the deck has
    EXPECT_EQ(b.drawPile.size(), 25u);
    b.drawPile.clear();
    shuffleAndDeal(b, -2);
    EXPECT_TRUE(b.drawPile.empty());
}

TEST_F(BattleDeck, BattleStartDealsTheOpeningHandFromTheFrontOfThePile) {
    NUMCARD_SEED(5u);
    comBattleReset(b);
    const std::vector<int> pile(b.drawPile.begin(), b.drawPile.end());
    // Stocks changed after the reset show battleStart copying the current stocks into the draft,
    // while slot 0 keeps the reset value 3.
    b.rules.operators[1].stock = 1;
    b.rules.operators[3].stock = 0;
    battleStart(b);
    EXPECT_EQ(b.playerHand, std::vector<int>(pile.begin(), pile.begin() + 5));
    EXPECT_EQ(std::vector<int>(b.drawPile.begin(), b.drawPile.end()),
              std::vector<int>(pile.begin() + 5, pile.end()));
    EXPECT_EQ(b.rules.handCount, 5);
    EXPECT_EQ(b.rules.operatorStockDraft[0], 3);
    EXPECT_EQ(b.rules.operatorStockDraft[1], 1);
    EXPECT_EQ(b.rules.operatorStockDraft[3], 0);
    EXPECT_EQ(b.rules.deckCount, 0);
}

TEST_F(BattleDeck, EditedDeckOf22CirculatesInEveryBattleAndTheDefaultComesBack) {
    NUMCARD_SEED(77u);
    // Three rounds show the edited deck taking effect again each time and the whole default deck
    // returning after each.
    for (int battle = 1; battle <= 3; ++battle) {
        SCOPED_TRACE("edited battle " + std::to_string(battle));
        confirmEditedDeck(kEdited22);
        EXPECT_EQ(playBattle(), kEdited22);
        EXPECT_EQ(b.rules.deckCount, 22);
        // deckList is compared whole with deckCards, -1 tail included.
        EXPECT_EQ(std::vector<int>(std::begin(b.rules.deckList), std::end(b.rules.deckList)),
                  std::vector<int>(std::begin(deckCards), std::end(deckCards)));
        // The next battle without the edited deck plays the whole default deck,
        // not the edited cards followed by the rest of the default one.
        EXPECT_EQ(playBattle(), defaultDeck());
        EXPECT_EQ(b.rules.deckCount, 0);
    }
}

TEST_F(BattleDeck, EditedDeckOpeningHandComesFromTheEditedCards) {
    NUMCARD_SEED(8u);
    // Twenty-two zeros and three 9s make a full 25-card edited deck, all of which must circulate.
    confirmEditedDeck({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9});
    comBattleReset(b);
    battleStart(b);
    EXPECT_EQ(b.rules.deckCount, 25);
    EXPECT_EQ(b.playerHand.size(), 5u);
    EXPECT_EQ(b.drawPile.size(), 20u);
    EXPECT_EQ(cardsInPlay(b), sorted(std::vector<int>(std::begin(deckCards), std::end(deckCards))));
}

TEST_F(BattleDeck, StrayValuesInTheHandOverNeverBecomeCards) {
    NUMCARD_SEED(9u);
    // A gap and values that no card image exists for: only the real cards are taken.
    std::vector<int> handOver = kEdited22;
    // The -1 lands at index 3, and 10 and -7 go to the end; deckCount still counts only the 22
    // values from 0 to 9.
    handOver.insert(handOver.begin() + 3, -1);
    handOver.push_back(10);
    handOver.push_back(-7);
    std::copy(handOver.begin(), handOver.end(), std::begin(deckCards));
    useEditedDeck = 1;
    comBattleReset(b);
    battleStart(b);
    EXPECT_EQ(b.rules.deckCount, 22);
    EXPECT_EQ(cardsInPlay(b), kEdited22);
}

TEST_F(BattleDeck, AnEditedDeckTooSmallForAFullHandKeepsTheDefaultDeal) {
    NUMCARD_SEED(10u);
    // Three cards cannot fill a five-card opening hand, so the battle keeps the default deck and
    // deckCount stays 0.
    confirmEditedDeck({1, 2, 3});
    comBattleReset(b);
    battleStart(b);
    EXPECT_EQ(b.rules.deckCount, 0);
    EXPECT_EQ(cardsInPlay(b), defaultDeck());
    EXPECT_EQ(b.rules.handCount, 5);
}

TEST_F(BattleDeck, OpeningHandNeverTakesFromAnEmptyPile) {
    NUMCARD_SEED(12u);
    comBattleReset(b);
    while (b.drawPile.size() > 3) b.drawPile.pop_back();
    // With three cards left and a hand size of 9, battleStart deals only those three and lowers
    // handCount to match.
    b.rules.handCount = 9;
    battleStart(b);
    EXPECT_EQ(b.playerHand.size(), 3u);
    EXPECT_EQ(b.rules.handCount, 3);
}

TEST_F(BattleDeck, ReleaseEmptiesBothContainersAndMayRepeat) {
    NUMCARD_SEED(13u);
    comBattleReset(b);
    battleStart(b);
    comBattleRelease(b);
    EXPECT_TRUE(b.playerHand.empty());
    // Capacity 0 shows the release frees the memory as well as the contents; a second release must
    // leave both containers empty without failing.
    EXPECT_EQ(b.playerHand.capacity(), 0u);
    EXPECT_TRUE(b.drawPile.empty());
    comBattleRelease(b);
    EXPECT_TRUE(b.playerHand.empty());
    EXPECT_TRUE(b.drawPile.empty());
}

TEST_F(BattleDeck, OperatorIndexForCodeConvertsOnlyOperatorCodes) {
    // Codes 90..93 map to indexes 0, 2, 1 and 3, so 91 and 92 cross over. Neighbouring codes,
    // negatives and card values give -1, and only mapped codes are checked for the round trip
    // back.
    const struct {
        int code;
        int index;
    } cases[] = {{90, 0},  {91, 2},  {92, 1}, {93, 3}, {89, -1},
                 {94, -1}, {-1, -1}, {0, -1}, {9, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(operatorIndexForCode(c.code), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(operatorCodeForIndex(c.index), c.code);
        }
    }
    EXPECT_EQ(operatorCodeForIndex(4), -1);
    EXPECT_EQ(operatorCodeForIndex(-1), -1);
}

TEST(BattlePictures, EveryFieldHoldsThePictureOfItsOwnFile) {
    namespace fs = std::filesystem;
    const fs::path before = fs::current_path();
    const std::string dir = makeTempDir("battle-pictures");
    // Each picture gets its own width, so a handle tells which file it came from.
    std::map<std::string, int> widthOf;
    int nextWidth = 1000;
    auto add = [&](const char* path) {
        widthOf[path] = nextWidth;
        writeFile(dir + "/" + path, pngStub(nextWidth++, 150));
    };
    for (auto p : assets::kCardFaces) add(p);
    for (auto p : assets::kOperatorCards) add(p);
    for (auto p : assets::kOperatorAnims) add(p);
    for (auto p : assets::kTurnBadges) add(p);
    for (auto p : assets::kDecideButton) add(p);
    add(assets::kUsedCard);
    for (auto p : assets::kAttackSwitch) add(p);
    for (auto p : assets::kRecoverSwitch) add(p);
    for (auto p : assets::kDrawSwitch) add(p);
    for (auto p : assets::kHeroPoses) add(p);
    for (auto p : assets::kOpponentPoses) add(p);
    add(assets::kPortraitFrame);
    for (auto p : assets::kLifeBars) add(p);
    add(assets::kHpFrame);
    add(assets::kHpBack);
    add(assets::kCardBack);
    for (auto p : assets::kTurnFrames) add(p);
    // The two strips get fixed sizes instead, since the loader cuts them into cells: 58 wide from
    // the 290-wide attack strip and 120 wide from the 600-wide recovery strip.
    writeFile(dir + "/" + assets::kAttackStrip, pngStub(290, 174));
    writeFile(dir + "/" + assets::kRecoverStrip, pngStub(600, 480));

    // Loading runs inside the temporary directory so the asset paths resolve to these stubs. The
    // old directory is restored before any check can fail.
    fs::current_path(dir);
    ComBattle b;
    comBattleConstruct(b);
    // Non-zero frames show that loading resets both strip animations to their first cell.
    b.strips.attackFrame = 33;
    b.strips.recoverFrame = 71;
    comBattleLoadImages(b);
    fs::current_path(before);

    auto widthOfHandle = [](int handle) {
        int w = -1, h = -1;
        kit::imageSize(handle, w, h);
        return w;
    };
    auto expectLoaded = [&](const char* what, const std::int32_t* handles, const char* const* paths,
                            int n) {
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(i));
            EXPECT_EQ(widthOfHandle(handles[i]), widthOf[paths[i]]);
        }
    };
    expectLoaded("cardImages", b.images.cardImages, assets::kCardFaces, 10);
    expectLoaded("operatorImages", b.images.operatorImages, assets::kOperatorCards, 4);
    expectLoaded("operatorAnimImages", b.images.operatorAnimImages, assets::kOperatorAnims, 4);
    expectLoaded("turnBadgeImages", b.images.turnBadgeImages, assets::kTurnBadges, 2);
    expectLoaded("decideImages", b.images.decideImages, assets::kDecideButton, 2);
    expectLoaded("disabledImage", &b.images.disabledImage, &assets::kUsedCard, 1);
    expectLoaded("attackButtonImages", b.images.attackButtonImages, assets::kAttackSwitch, 2);
    expectLoaded("recoverButtonImages", b.images.recoverButtonImages, assets::kRecoverSwitch, 2);
    expectLoaded("drawButtonImages", b.images.drawButtonImages, assets::kDrawSwitch, 2);
    expectLoaded("heroImages", b.images.heroImages, assets::kHeroPoses, 3);
    expectLoaded("opponentImages", b.images.opponentImages, assets::kOpponentPoses, 18);
    expectLoaded("portraitFrameImage", &b.images.portraitFrameImage, &assets::kPortraitFrame, 1);
    expectLoaded("lifeImages", b.images.lifeImages, assets::kLifeBars, 2);
    expectLoaded("hpFrameImage", &b.images.hpFrameImage, &assets::kHpFrame, 1);
    expectLoaded("hpBackImage", &b.images.hpBackImage, &assets::kHpBack, 1);
    expectLoaded("cardBackImage", &b.images.cardBackImage, &assets::kCardBack, 1);
    expectLoaded("turnFrameImages", b.images.turnFrameImages, assets::kTurnFrames, 2);
    // The three colours are set by loading itself, since none of them comes from a written file.
    EXPECT_EQ(b.images.colours[0], kit::colour(255, 50, 50));
    EXPECT_EQ(b.images.colours[1], kit::colour(110, 110, 25));
    EXPECT_EQ(b.images.colours[2], kit::colour(50, 50, 255));

    for (int i = 0; i < kAttackCellCount; ++i)
        EXPECT_EQ(widthOfHandle(b.strips.attackCells[i]), 58);
    for (int i = 0; i < kRecoverCellCount; ++i)
        EXPECT_EQ(widthOfHandle(b.strips.recoverCells[i]), 120);
    EXPECT_EQ(b.strips.attackFrame, 0);
    EXPECT_EQ(b.strips.recoverFrame, 0);
    fs::remove_all(dir);
}

}  // namespace
