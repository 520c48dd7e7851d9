// Every kanji a young player meets on the screens carries its reading, unless
// it is one taught in the first three school years: a reading (a smaller text
// just above it, over its place) or kana instead. Also how the marked-up
// texts are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ruby.h"
#include "scenes/front_end_layout.h"
#include "scenes/front_end_steps.h"
#include "scenes/help.h"
#include "tests/front_end_fixture.h"

namespace {

using Draw = kit::headless::DrawCall;

// The kanji of the first three school years (80, 160 and 200 of them).
const std::string kEasyKanji =
    // year 1
    "一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森人水正生青"
    "夕石赤千川先早草足村大男竹中虫町天田土二日入年白八百文木本名目立力林六"
    // year 2
    "引羽雲園遠何科夏家歌画回会海絵外角楽活間丸岩顔汽記帰弓牛魚京強教近兄形計元言原戸古午後語"
    "工公広交光考行高黄合谷国黒今才細作算止市矢姉思紙寺自時室社弱首秋週春書少場色食心新親図数"
    "西声星晴切雪船線前組走多太体台地池知茶昼長鳥朝直通弟店点電刀冬当東答頭同道読内南肉馬売買"
    "麦半番父風分聞米歩母方北毎妹万明鳴毛門夜野友用曜来里理話"
    // year 3
    "悪安暗医委意育員院飲運泳駅央横屋温化荷界開階寒感漢館岸起期客究急級宮球去橋業曲局銀区苦具"
    "君係軽血決研県庫湖向幸港号根祭皿仕死使始指歯詩次事持式実写者主守取酒受州拾終習集住重宿所"
    "暑助昭消商章勝乗植申身神真深進世整昔全相送想息速族他打対待代第題炭短談着注柱丁帳調追定庭"
    "笛鉄転都度投豆島湯登等動童農波配倍箱畑発反坂板皮悲美鼻筆氷表秒病品負部服福物平返勉放味命"
    "面問役薬由油有遊予羊洋葉陽様落流旅両緑礼列練路和";

// The characters of a UTF-8 text, each with its left edge at size (the font
// is monospaced: half the size for a one-byte character, the size otherwise).
struct Char {
    std::string utf8;
    int left, width;
};
std::vector<Char> charsOf(const std::string& text, int x, int size) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int w = c < 0x80 ? size / 2 : size;
        out.push_back({text.substr(i, n), x, w});
        x += w;
        i += n;
    }
    return out;
}

bool isKanji(const std::string& ch) {
    // CJK unified ideographs U+4E00..U+9FFF: three bytes from E4 B8 80 to E9 BF BF.
    if (ch.size() != 3) return false;
    const unsigned char a = static_cast<unsigned char>(ch[0]);
    const unsigned char b = static_cast<unsigned char>(ch[1]);
    return (a == 0xE4 && b >= 0xB8) || (a > 0xE4 && a <= 0xE9);
}

// Kanji outside the first three years that no reading covers: a text smaller
// than the line, ending above it within a few pixels (the opponent buttons'
// readings stand on their frames, 8 above the names), over the kanji's place.
std::vector<std::string> unreadKanji(const std::vector<Draw>& draws) {
    std::vector<std::string> out;
    for (const Draw& d : draws) {
        if (d.kind != Draw::Kind::Text) continue;
        for (const Char& ch : charsOf(d.text, d.x, d.fontSize)) {
            if (!isKanji(ch.utf8) || kEasyKanji.find(ch.utf8) != std::string::npos) continue;
            bool read = false;
            for (const Draw& r : draws) {
                if (r.kind != Draw::Kind::Text || r.fontSize >= d.fontSize) continue;
                const int right = r.x + monoTextWidth(r.text, r.fontSize);
                const bool above = r.y + r.fontSize <= d.y && r.y + r.fontSize >= d.y - 10;
                const bool over = r.x < ch.left + ch.width && right > ch.left;
                read = read || (above && over);
            }
            if (!read) out.push_back(ch.utf8 + " in " + d.text);
        }
    }
    return out;
}

TEST(Furigana, MarkedTextDrawsItsBaseAndEachReadingCentredOverItsWord) {
    kit::headless::resetAll();
    kit::clearScreen();
    kit::setFontSize(24);
    drawRubyText(100, 80, "AB{相手|あいて}の{最初|さいしょ}", 0xFF0000);
    std::vector<Draw> texts;
    for (const Draw& d : kit::headless::frameDraws()) {
        if (d.kind == Draw::Kind::Text) texts.push_back(d);
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "AB相手の最初");
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[0].fontSize, 24);
    // あいて (36 wide at 12) over 相手 (x 124..172), さいしょ (48) over 最初 (x 196..244).
    EXPECT_EQ(texts[1].text, "あいて");
    EXPECT_EQ(texts[1].x, 124 + (48 - 36) / 2);
    EXPECT_EQ(texts[1].y, 80 - 12 - 2);
    EXPECT_EQ(texts[1].fontSize, 12);
    EXPECT_EQ(texts[2].text, "さいしょ");
    EXPECT_EQ(texts[2].x, 196);
    EXPECT_EQ(kit::fontSize(), 24) << "the base size is left set";
    EXPECT_EQ(rubyPlain("a{b|c}{d"), "ab{d") << "a brace with no reading is text";
}

class FuriganaScreens : public FrontEndTest {};

TEST_F(FuriganaScreens, EveryHardKanjiOnTheScreensCarriesItsReading) {
    struct Case {
        const char* what;
        SceneId scene;
        int x, y;  // the mouse: what it hovers is described
        void (*prepare)(FrontEnd&);
    };
    const auto none = [](FrontEnd&) {};
    const auto win = [](FrontEnd& f) { f.result.kind = ResultWin; };
    const auto loss = [](FrontEnd& f) { f.result.kind = ResultLose; };
    std::vector<Case> cases = {
        {"title", SceneTitle, 400, 300, none},
        {"menu", SceneMenu, 700, 550, none},
        {"menu, deck button", SceneMenu, kUpperButton.x, kUpperButton.y, none},
        {"menu, start button", SceneMenu, kLowerButton.x, kLowerButton.y, none},
        {"mode", SceneMode, 700, 550, none},
        {"mode, vsCOM", SceneMode, kUpperButton.x, kUpperButton.y, none},
        {"mode, vsPLAYER", SceneMode, kLowerButton.x, kLowerButton.y, none},
        {"opponents", SceneOpponent, 700, 550, none},
        {"deck editor", SceneDeck, 700, 550, none},
        {"roles", SceneRole, 700, 550, none},
        {"roles, HOST", SceneRole, kHostButton.x, kHostButton.y, none},
        {"roles, GUEST", SceneRole, kGuestButton.x, kGuestButton.y, none},
        {"roles, one screen", SceneRole, kHotseatButton.x, kHotseatButton.y, none},
        {"GUEST screen", SceneWait, 700, 550, none},
        {"a win", SceneResult, 400, 300, win},
        {"a loss", SceneResult, 400, 300, loss},
    };
    for (int i = 0; i < 6; ++i) {
        cases.push_back({"an opponent's description", SceneOpponent, kOpponentColumnX[i / 3],
                         kOpponentRowY[i % 3], none});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFrontEnd(fe);
        c.prepare(fe);
        // The menus show their buttons once the iris is open.
        irisOpenFully(fe);
        frameWith(c.scene, c.x, c.y, 0);
        frameWith(c.scene, c.x, c.y, 0);  // drawn with the position the update read
        EXPECT_EQ(unreadKanji(kit::headless::frameDraws()), std::vector<std::string>{});
    }
    for (int page : {1, 2}) {
        SCOPED_TRACE("help page " + std::to_string(page));
        kit::clearScreen();
        drawHelpPage(page, fe);
        EXPECT_EQ(unreadKanji(kit::headless::frameDraws()), std::vector<std::string>{});
    }
}

}  // namespace
