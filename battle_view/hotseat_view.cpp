// The screen of two players at one computer: only the acting player's record
// is drawn, as the network battle draws its own side; between two players the
// hand-over screen hides the board, so nothing of the other hand shows.
#include "battle_view/hotseat_view.h"

#include "battle_view/battle_screen.h"
#include "battle_view/net_battle_view.h"
#include "kit/kit.h"

namespace {

// A right click here asks first (やめる？), as Escape does in a battle.
constexpr const char* kHandoverLeaveLine = "右クリックで やめる";
constexpr int kPortraitPose = 0;  // the calm pose
constexpr double kPortraitScale = 2.0;

// The portrait a side's own record puts bottom left: A is the hero, B the rival.
int portraitOf(const HotseatRecord& r, int side) {
    const NetBattle& b = r.sides[side];
    if (side == HotseatA) return b.images.heroImages[kPortraitPose];
    const int type = b.avatarType < 0 || b.avatarType > 5 ? 0 : b.avatarType;
    return b.images.opponentImages[type * kPosesPerCharacter + kPortraitPose];
}

void drawHandover(const HotseatRecord& r) {
    kit::fillRect(0, 0, kit::kScreenWidth, kit::kScreenHeight, kit::colour(16, 16, 48), 255);
    const kit::Colour cream = kit::colour(255, 245, 200);
    kit::setFontSize(36);
    kit::drawText(110, 60, hotseatHandoverLine(r), cream);
    kit::drawRotated(400, 310, kPortraitScale, 0.0, portraitOf(r, r.acting), true);
    kit::setFontSize(32);
    kit::drawText(300, 520, "クリックしてね", kit::colour(255, 210, 90));
    // Bottom left: the bottom right corner is the sound and captions badge's,
    // which covered half of this line when M or C was pressed here.
    kit::setFontSize(18);
    kit::drawText(24, 566, kHandoverLeaveLine, kit::colour(170, 170, 200));
}

}  // namespace

const char* hotseatHandoverLine(const HotseatRecord& r) {
    const bool a = r.acting == HotseatA;
    if (r.acting == r.firstSide)
        return a ? "つぎは Aさん（せんこう）の ばん" : "つぎは Bさん（せんこう）の ばん";
    return a ? "つぎは Aさん（こうこう）の ばん" : "つぎは Bさん（こうこう）の ばん";
}

BannerTexts hotseatBanners(const HotseatRecord& r) {
    const bool a = r.acting == HotseatA;
    return {a ? "Aさんのターンだよ" : "Bさんのターンだよ",
            a ? "Bさんのターンです" : "Aさんのターンです"};
}

void drawHotseat(HotseatRecord& r) {
    if (r.handoverShown) {
        drawHandover(r);
        return;
    }
    drawNetBattle(r.sides[r.acting], hotseatBanners(r));
}
