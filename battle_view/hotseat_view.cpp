// The screen of two players at one computer: only the acting player's record
// is drawn, as the network battle draws its own side; between two players the
// hand-over screen hides the board, so nothing of the other hand shows.
#include "battle_view/hotseat_view.h"

#include "battle_view/battle_screen.h"
#include "battle_view/net_battle_view.h"
#include "core/ruby.h"
#include "kit/kit.h"

namespace {

// A right click here asks first (やめる？), as Escape does in a battle.
constexpr const char* kHandoverLeaveLine = "右クリックで やめる";
constexpr int kPortraitPose = 0;  // the calm pose
// The turn badge's plate: blue for the player at the mouse, red for the other,
// as its pictures are.
constexpr kit::Colour kOwnEdge = kit::colour(27, 62, 113);
constexpr kit::Colour kOwnFace = kit::colour(61, 139, 253);
constexpr kit::Colour kOtherEdge = kit::colour(103, 32, 35);
constexpr kit::Colour kOtherFace = kit::colour(229, 72, 77);
constexpr kit::Colour kWhite = kit::colour(255, 255, 255);
constexpr int kBadgeNameSize = 18;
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
    // B's portrait is the rival the first player's record picks as its battle
    // starts (A's, or B's own after もういちど): before B's first turn as the
    // first player it is not picked yet, and nobody is pictured.
    const bool picked = r.acting == HotseatA || r.firstSide == HotseatA ||
                        r.sides[r.acting].rules.battlePhase != PhaseStart;
    if (picked) kit::drawRotated(400, 310, kPortraitScale, 0.0, portraitOf(r, r.acting), true);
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

void drawHotseatBoard(const HotseatRecord& r, NetBattle& b) {
    drawNetBattle(b, hotseatBanners(r));
    // The turn badge's pictures say あなたの / あいての: at one screen a plate
    // over it names whose turn it is (not while it turns over).
    if (b.anims.drawAnim.badgeFlipping == 1 || b.rules.battlePhase == PhaseStart) return;
    const ScreenRect& rect = b.layout.exprPanel.badgeRect;
    const bool own = b.rules.playerTurn == 1;
    const bool a = (r.acting == HotseatA) == own;
    kit::fillRect(rect.left, rect.top, rect.right, rect.bottom, own ? kOwnEdge : kOtherEdge, 255);
    kit::fillRect(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3,
                  own ? kOwnFace : kOtherFace, 255);
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kBadgeNameSize);
    const int middle = (rect.left + rect.right) / 2;
    const char* name = a ? "Aさんの" : "Bさんの";
    kit::drawText(middle - monoTextWidth(name, kBadgeNameSize) / 2, rect.top + 4, name, kWhite);
    kit::drawText(middle - monoTextWidth("ターン", kBadgeNameSize) / 2, rect.top + 26, "ターン",
                  kWhite);
    kit::setFontSize(sizeBelow);
}

void drawHotseat(HotseatRecord& r) {
    if (r.handoverShown) {
        drawHandover(r);
        return;
    }
    drawHotseatBoard(r, r.sides[r.acting]);
}
