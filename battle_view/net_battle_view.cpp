// The battle against another player on the shared battle screen, from this
// game's side: the portraits as this game picked them, the peer's operator
// row, a one-step defence line, no recoveries-left count, no input sleep.
#include "battle_view/net_battle_view.h"

#include <algorithm>

#include "battle_view/battle_screen.h"
#include "core/ruby.h"
#include "net/net_battle.h"

namespace {

constexpr int kRivalTypes = 6;

// The notice of a silent peer: a dark band across the middle.
constexpr int kPeerSilentTextSize = 22;
constexpr int kPeerSilentBandLeft = 40;
constexpr int kPeerSilentBandTop = 276;
constexpr int kPeerSilentBandHeight = 48;

Portrait heroPortrait(const BattleImages& im) {
    Portrait p;
    for (int k = 0; k < kPosesPerCharacter; ++k) p.poses[k] = im.heroImages[k];
    return p;
}

Portrait rivalPortrait(const BattleImages& im, int type) {
    Portrait p;
    const int t = std::clamp(type, 0, kRivalTypes - 1);
    for (int k = 0; k < kPosesPerCharacter; ++k)
        p.poses[k] = im.opponentImages[t * kPosesPerCharacter + k];
    p.framed = true;
    return p;
}

OpponentView netOpponentView(NetBattle& b, const BannerTexts& banners) {
    OpponentView view;
    view.playerBanner = banners.player;
    view.opponentBanner = banners.opponent;
    const Portrait hero = heroPortrait(b.images);
    const Portrait rival = rivalPortrait(b.images, b.avatarType);
    // Mode 1 swaps the two: the player is the framed rival bottom left.
    view.player = b.avatarMode == 1 ? rival : hero;
    view.opponent = b.avatarMode == 1 ? hero : rival;
    // The portraits are drawn when the battle starts; before that nobody is picked.
    const bool picked = b.rules.battlePhase != PhaseStart;
    view.player.shown = picked;
    view.opponent.shown = picked;
    view.showRecoverCount = false;
    view.holdInputCooldown = false;
    view.twoStepDefense = false;
    view.strips = &b.strips;
    view.opponentStocks = b.peer.peerOperatorStock;
    return view;
}

}  // namespace

void drawConnectionLostNotice() {
    // A panel of its own across the middle, dark red edged in the banner's
    // red, both lines inside it with a margin all round; at the battle's text
    // size (40) a line of n characters is 40 n wide, centred on x 400.
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kBattleTextSize);
    kit::fillRect(150, 236, 650, 364, kit::colour(200, 0, 0), 255);
    kit::fillRect(154, 240, 646, 360, kit::colour(70, 0, 0), 240);
    const kit::Colour white = kit::colour(255, 255, 255);
    drawRubyText(400 - 4 * 40, 254, "{通信|つうしん}が切れました", white);
    kit::drawText(400 - 5 * 40, 304, "クリックでタイトルへ", white);
    kit::setFontSize(sizeBelow);
}

void drawPeerSilentNotice() {
    // One line across the middle, light on a dark band so it reads over any picture.
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kPeerSilentTextSize);
    kit::fillRect(kPeerSilentBandLeft, kPeerSilentBandTop, kit::kScreenWidth - kPeerSilentBandLeft,
                  kPeerSilentBandTop + kPeerSilentBandHeight, kit::colour(40, 24, 16), 230);
    kit::drawText(kPeerSilentBandLeft + 14, kPeerSilentBandTop + 12, kPeerSilentText,
                  kit::colour(255, 244, 214));
    kit::setFontSize(sizeBelow);
}

void drawNetBattle(NetBattle& b, const BannerTexts& banners) {
    drawBattleScreen(b, b.images, netOpponentView(b, banners), b.rules.playerHand);
    if (b.connectionLost) drawConnectionLostNotice();
    if (peerSilentTooLong(b)) drawPeerSilentNotice();
}
