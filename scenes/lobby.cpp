// Scenes 7, 8 and 9: the network lobby. The role screen picks HOST or GUEST;
// the HOST types the GUEST's address and connects to it, the GUEST shows its
// own address and waits. The session's calls never wait, so both screens keep
// moving and a right click still goes back while the connection is being made.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/asset_ids.h"
#include "core/input.h"
#include "core/ruby.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {

constexpr kit::Colour kDigitBlack = kit::colour(0, 0, 0);
constexpr int kOctets = 4;
// How long a new connection waits for the peer's Hello before taking the
// peer for a game that sends none (0.5 s; a greeting game's comes at once).
constexpr int kGreetingWaitFrames = 30;
// The line under the address boxes: how the HOST's attempt goes, or the
// GUEST's hint for one machine.
constexpr IntPoint kStatusLine{40, 548};
constexpr int kStatusTextSize = 22;
// What the keys do while the HOST types the address.
constexpr const char* kHostEntryHelp = "まちがえたら Backspace　もどるなら Esc か 右クリック";
constexpr int kHotseatLabelSize = 28;
constexpr int kRoleRubySize = 14;
// The network buttons where there is no network: greyed over.
constexpr kit::Colour kDimGrey = kit::colour(200, 200, 200);
constexpr int kDimAlpha = 170;

// ---- role screen ----------------------------------------------------------

// Both role buttons are 256 wide, the lower one too.
bool roleButtonHovered(IntPoint centre) {
    return hit256x64(centre.x, centre.y, input.mouseX, input.mouseY);
}

void drawRoleButton(const FrontEnd& fe, IntPoint centre, bool hovered) {
    if (!kit::netAvailable()) {
        // No network here (the browser): the button stays, dimmed, never lit.
        kit::drawRotated(centre.x, centre.y, 1.0, 0.0, fe.images.buttons[button::Upper], false);
        kit::fillRect(centre.x - 128, centre.y - 32, centre.x + 128, centre.y + 32, kDimGrey,
                      kDimAlpha);
        return;
    }
    kit::drawRotated(centre.x, centre.y, 1.0, 0.0,
                     fe.images.buttons[hovered ? button::UpperLit : button::Upper], false);
}

// Over a dimmed network button: where network battles are played.
void drawNoNetworkHint() {
    kit::drawText(500, 100, "ネットたいせんは", kBubbleRed);
    kit::drawText(500, 125, "パソコンばんで", kBubbleRed);
}

// The third button, 460 wide: both players at this screen.
bool hotseatButtonHovered() {
    return hitBox(kHotseatButton.x, kHotseatButton.y, 230, 32, input.mouseX, input.mouseY);
}

void drawRole(FrontEnd& fe) {
    drawMenuFrame(fe);
    kit::setFontSize(kBubbleTextSize);
    const bool upper = roleButtonHovered(kHostButton);
    const bool lower = roleButtonHovered(kGuestButton);
    const bool third = hotseatButtonHovered();
    const bool network = kit::netAvailable();
    drawRoleButton(fe, kHostButton, upper);
    if (upper) {
        network ? drawRubyText(500, 100, "{先攻|せんこう}としてプレイします", kBubbleRed)
                : drawNoNetworkHint();
    }
    drawRoleButton(fe, kGuestButton, lower);
    if (lower) {
        network ? drawRubyText(500, 100, "{後攻|こうこう}としてプレイします", kBubbleRed)
                : drawNoNetworkHint();
    }
    kit::drawRotated(kHotseatButton.x, kHotseatButton.y, 1.0, 0.0,
                     fe.images.hotseatButton[third ? 1 : 0], false);
    if (third) {
        kit::drawText(500, 100, "ひとつの がめんで", kBubbleRed);
        kit::drawText(500, 125, "こうたいで あそびます", kBubbleRed);
    }
    kit::setFontSize(kHotseatLabelSize);
    kit::drawText(kHotseatButton.x - 210, kHotseatButton.y - 15, "ふたりで あそぶ（この がめん）",
                  kBubbleRed);
    kit::setFontSize(kBubbleTextSize);
    if (!upper && !lower && !third) {
        if (network) {
            drawRubyText(500, 82, "{先攻|せんこう}(HOST)か", kBubbleRed);
            drawRubyText(500, 122, "{後攻|こうこう}(GUEST)を{選|えら}んでね!", kBubbleRed);
            // The third way is easy to miss under the two network buttons.
            kit::drawText(500, 162, "1つの がめんは したへ", kBubbleRed);
        } else {
            kit::drawText(500, 100, "したの ボタンで", kBubbleRed);
            kit::drawText(500, 125, "ふたりで あそべるよ!", kBubbleRed);
        }
    }
    kit::setFontSize(kLabelTextSize);
    const kit::Colour label = network ? kBubbleRed : kDimGrey;
    // Both labels are centred in their 256-pixel buttons (x 62..318): at 70
    // the GUEST label's first character touched the button's left frame.
    drawRubyText(80, 50, "{先攻|せんこう}(HOST)", label, kRoleRubySize);
    drawRubyText(80, 320, "{後攻|こうこう}(GUEST)", label, kRoleRubySize);
}

// Two players at this screen: no connection to wait for, straight into the
// battle with the fade and a battle track, as a network battle begins.
SceneId startHotseatBattle(FrontEnd& fe) {
    fe.handover.fadeToBattle = 1;
    runFade(fe);
    playMusic(track::FirstBattle + kit::random(track::BattleChoices));
    return SceneHotseat;
}

SceneId updateRole(FrontEnd& fe) {
    SceneId next = SceneRole;
    const bool network = kit::netAvailable();
    if (leftClicked()) {
        if (network && roleButtonHovered(kHostButton)) {
            next = SceneConnect;
        } else if (network && roleButtonHovered(kGuestButton)) {
            const kit::NetAddress own = queryOwnAddress();
            for (int i = 0; i < kOctets; ++i) fe.lobby.ownAddress[i] = own[i];
            fe.lobby.portInUse = 0;
            next = SceneWait;
        } else if (hotseatButtonHovered()) {
            next = startHotseatBattle(fe);
        }
    }
    if (rightClicked()) {
        playEffect(effect::Back);
        next = SceneMode;
    }
    return next;
}

// ---- what the HOST and GUEST screens share --------------------------------

void drawAddressBox(int octet, int picture) {
    kit::drawRotated(kAddressBoxX, kAddressBoxY[octet], 1.0, 0.0, picture, false);
}

void drawOctet(int octet, int value) {
    kit::drawNumber(170, kAddressBoxY[octet] - 20, value, kDigitBlack);
}

// The bubble's lines, or the notice of a lost connection in their place.
void drawBubbleLines(const FrontEnd& fe, const char* const* lines, const int* ys, int count) {
    kit::setFontSize(kBubbleTextSize);
    if (fe.lobby.wrongVersion) {
        char line[80];
        std::snprintf(line, sizeof line, "バージョンが ちがいます（相手: %d）",
                      static_cast<int>(fe.lobby.wrongPeerVersion));
        kit::drawText(500, 80, line, kBubbleRed);
        kit::drawText(500, 120, "クリックでもどります", kBubbleRed);
    } else if (fe.lobby.lost) {
        drawRubyText(500, 80, "{通信|つうしん}が切れました", kBubbleRed);
        kit::drawText(500, 120, "クリックでタイトルへ", kBubbleRed);
    } else {
        for (int i = 0; i < count; ++i) drawRubyText(500, ys[i], lines[i], kBubbleRed);
    }
}

// A connection that closed before the match said anything (a port scan, a
// HOST gone at once) ends nothing: the GUEST listens again, silently.
void dropUnspokenConnection(FrontEnd& fe) {
    netSessionClose(netSession);
    fe.lobby.acceptDone = 0;
    fe.lobby.greetingFrames = 0;
}

// Both sides fade into the battle once they hold the connection. A peer that
// has already gone would leave this side waiting in the battle for ever, so
// the screen says so instead and the battle does not start.
SceneId startNetBattle(FrontEnd& fe, SceneId scene, std::uint8_t isHost) {
    netSession.isHost = isHost;
    if (!netSessionLost(netSession)) {
        fe.handover.fadeToBattle = 1;
        runFade(fe);
    }
    if (netSessionLost(netSession)) {
        if (isHost == 0 && netSessionClosedUnspoken(netSession)) {
            dropUnspokenConnection(fe);
        } else {
            fe.lobby.lost = 1;
        }
        return scene;
    }
    playMusic(track::FirstBattle + kit::random(track::BattleChoices));
    return SceneNetBattle;
}

// What the peer's greeting allows, once per frame after the connection came.
enum class Greeting { Awaited, Agreed, WrongVersion };

Greeting awaitGreeting(FrontEnd& fe) {
    NetSession& s = netSession;
    if (takeNetGreeting(s)) {
        if (s.peerVersion == kNetProtocolVersion) return Greeting::Agreed;
        fe.lobby.wrongVersion = 1;
        fe.lobby.wrongPeerVersion = s.peerVersion;
        netSessionClose(s);  // no match with it: the peer sees the connection end
        return Greeting::WrongVersion;
    }
    // No Hello: a game from before the greeting, which plays as it always did.
    if (netSessionMessageWaiting(s) || ++fe.lobby.greetingFrames >= kGreetingWaitFrames)
        return Greeting::Agreed;
    return Greeting::Awaited;
}

// Both screens once they hold a connection: the battle once the greeting
// allows it, this screen until then (or with the notice of another version).
SceneId greetThenStart(FrontEnd& fe, SceneId scene, std::uint8_t isHost) {
    return awaitGreeting(fe) == Greeting::Agreed ? startNetBattle(fe, scene, isHost) : scene;
}

// The notice of another version stays until a click, which goes back to the
// role screen.
SceneId leaveWrongVersion(FrontEnd& fe, SceneId scene) {
    const bool left = leftClicked();
    const bool right = rightClicked();
    if (!left && !right) return scene;
    playEffect(effect::Back);
    fe.lobby.wrongVersion = 0;
    fe.lobby.connectDone = fe.lobby.acceptDone = 0;
    fe.lobby.greetingFrames = 0;
    return SceneRole;
}

// The notice of a lost connection stays until a click, which goes back to
// the title through the reset, as the end of a game does.
SceneId leaveLostConnection(FrontEnd& fe, SceneId scene) {
    const bool left = leftClicked();
    const bool right = rightClicked();
    if (!left && !right) return scene;
    playEffect(effect::Back);
    netSessionClose(netSession);
    resetHandover(fe);  // the title opens as after the main menu's way back
    return SceneReset;
}

// A right click, or a new press of Escape: the way back a screen.
bool backAsked(FrontEnd& fe) {
    const bool escape = kit::keyDown(kit::Key::Escape);
    const bool pressed = escape && fe.lobby.escapeWasDown == 0;
    fe.lobby.escapeWasDown = escape ? 1 : 0;
    return rightClicked() || pressed;
}

void drawStatusLine(const char* text) {
    kit::setFontSize(kStatusTextSize);
    drawRubyText(kStatusLine.x, kStatusLine.y, text, kBubbleRed);
}

// ---- HOST screen -------------------------------------------------------------

// The next HOST screen asks for the address again instead of trying the last
// one unasked; its boxes offer the last address the player typed, to keep or
// correct.
void forgetTypedAddress(FrontEnd& fe) {
    Lobby& l = fe.lobby;
    // After a restart the settings remember it.
    if (!l.lastAddressKnown && rememberedHostAddress(l.lastAddress)) l.lastAddressKnown = 1;
    for (int i = 0; i < kOctets; ++i) {
        l.addressTyped[i] = 0;
        l.addressOctets[i] = l.lastAddressKnown ? l.lastAddress[i] : 0;
        l.octetShown[i] = l.lastAddressKnown;
    }
    l.typedAddress = {0, 0, 0, 0};
    l.connectFailed = 0;
    l.entryCancelled = 0;
}

int firstUntypedOctet(const FrontEnd& fe) {
    for (int i = 0; i < kOctets; ++i) {
        if (fe.lobby.addressTyped[i] == 0) return i;
    }
    return kOctets;
}

// How the entry of one box went on.
enum class BoxEnd { Frame, NextBox };

// One box from the kit's modal entry, which blocks until the box ends. 0 is
// an octet like any other (192.168.0.5), and so is an empty box; 256..999
// keep their low 8 bits. After "." or a Backspace the next box is typed in
// the same frame: the keys typed after it are already the next box's, so
// 127.0.0.1 typed in one go fills all four.
BoxEnd takeOctet(FrontEnd& fe, int octet) {
    Lobby& l = fe.lobby;
    const std::string offered = l.octetShown[octet] ? std::to_string(l.addressOctets[octet]) : "";
    const kit::DigitEntry typed = kit::digitEntry(170, kAddressBoxY[octet] - 20, offered, 3);
    switch (typed.end) {
        case kit::EntryEnd::Enter:
        case kit::EntryEnd::Dot:
            l.addressOctets[octet] =
                static_cast<std::uint8_t>(std::atoi(typed.text.c_str()) & 0xFF);
            l.addressTyped[octet] = l.octetShown[octet] = 1;
            return typed.end == kit::EntryEnd::Dot ? BoxEnd::NextBox : BoxEnd::Frame;
        case kit::EntryEnd::BackOnEmpty:
            // This box stays empty; the one before is typed again, its number offered.
            l.octetShown[octet] = 0;
            if (octet == 0) return BoxEnd::Frame;
            l.addressTyped[octet - 1] = 0;
            return BoxEnd::NextBox;
        case kit::EntryEnd::Cancel:
            l.entryCancelled = 1;
            return BoxEnd::Frame;
        case kit::EntryEnd::Closed:
            break;  // the entry's answer to a closed window is no octet
    }
    return BoxEnd::Frame;
}

// The boxes with their numbers, the one being typed lit.
void drawHostBoard(FrontEnd& fe, int typing) {
    drawMenuFrame(fe);
    kit::setFontSize(kLabelTextSize);
    for (int i = 0; i < kOctets; ++i) drawAddressBox(i, fe.images.buttons[button::Opponent]);
    // The bubble comes before the entry: the entry holds this frame on the
    // screen while the player types, and the player should see what to type.
    static const char* const kLines[] = {"あいてのIPアドレスを",
                                         "打ち{込|こ}んで{接続|せつぞく}します"};
    static const int kLineY[] = {80, 120};
    drawBubbleLines(fe, kLines, kLineY, 2);
    kit::setFontSize(kLabelTextSize);
    for (int i = 0; i < kOctets; ++i) {
        if (i != typing && fe.lobby.octetShown[i]) drawOctet(i, fe.lobby.addressOctets[i]);
    }
    if (typing < kOctets) {
        drawAddressBox(typing, fe.images.buttons[button::OpponentLit]);
        // How to correct a number and how to go back, while the boxes are typed.
        if (!fe.lobby.lost && !fe.lobby.wrongVersion) drawStatusLine(kHostEntryHelp);
        kit::setFontSize(kLabelTextSize);
    }
}

void drawHost(FrontEnd& fe) {
    int next = firstUntypedOctet(fe);
    drawHostBoard(fe, next);
    if (next < kOctets) {
        while (takeOctet(fe, next) == BoxEnd::NextBox && !kit::windowClosed()) {
            next = firstUntypedOctet(fe);
            // A dot after the fourth number ends the address as Enter does: there is
            // no fifth box to type into.
            if (next == kOctets) break;
            kit::clearScreen();  // the next box is typed over the board as it is now
            drawHostBoard(fe, next);
        }
        // The frame shows where the entry left the boxes.
        if (!kit::windowClosed()) {
            next = firstUntypedOctet(fe);
            kit::clearScreen();
            drawHostBoard(fe, next);
        }
    }
    if (next == kOctets) {
        Lobby& l = fe.lobby;
        for (int i = 0; i < kOctets; ++i) l.typedAddress[i] = l.addressOctets[i];
        l.lastAddress = l.typedAddress;  // offered on the next visit
        l.lastAddressKnown = 1;
        keepHostAddress(l.typedAddress);  // and after a restart
        if (l.connectDone == 0 && !l.lost && !l.wrongVersion) {
            drawStatusLine(l.connectFailed ? "つながらないよ（あいての がめんを たしかめてね）"
                                           : "{接続中|せつぞくちゅう}…");
        }
    }
}

// Back to the role screen: the attempt under way ends with the screen.
SceneId leaveHostScreen(FrontEnd& fe) {
    netSessionClose(netSession);  // an attempt left running could still connect
    forgetTypedAddress(fe);
    playEffect(effect::Back);
    return SceneRole;
}

SceneId updateHost(FrontEnd& fe) {
    if (fe.lobby.lost) return leaveLostConnection(fe, SceneConnect);
    if (fe.lobby.wrongVersion) return leaveWrongVersion(fe, SceneConnect);
    if (fe.lobby.entryCancelled) return leaveHostScreen(fe);
    // No attempt before the whole address is in: a half-typed one reaches nobody.
    if (fe.lobby.connectDone == 0 && firstUntypedOctet(fe) == kOctets) {
        const HostConnectState state = hostConnect(netSession, fe.lobby.typedAddress);
        if (state == HostConnectState::Connected) fe.lobby.connectDone = 1;
        if (state == HostConnectState::Failed) fe.lobby.connectFailed = 1;
    }
    // The connection wins over a right click in the same frame: the peer is
    // already on its way into the battle.
    if (fe.lobby.connectDone == 1) {
        if (netSessionLost(netSession)) {
            fe.lobby.lost = 1;
            return SceneConnect;
        }
        return greetThenStart(fe, SceneConnect, 1);
    }
    if (backAsked(fe)) return leaveHostScreen(fe);
    return SceneConnect;
}

// ---- GUEST screen -------------------------------------------------------------

void drawGuest(FrontEnd& fe) {
    drawMenuFrame(fe);
    kit::setFontSize(kLabelTextSize);
    for (int i = 0; i < kOctets; ++i) {
        drawAddressBox(i, fe.images.buttons[button::OpponentLit]);
        drawOctet(i, fe.lobby.ownAddress[i]);
    }
    static const char* const kLines[] = {"あなたのIPアドレスです",
                                         "ホスト{側|がわ}に打ち{込|こ}んで", "もらいましょう"};
    static const int kLineY[] = {80, 120, 150};
    drawBubbleLines(fe, kLines, kLineY, 3);
    // A port held by another program is what matters most: it takes the
    // status line under the boxes (the bubble is full with its three lines).
    if (fe.lobby.portInUse && !fe.lobby.lost) {
        char line[64];
        std::snprintf(line, sizeof line, "ポート%dが使用中です", netSession.port);
        drawStatusLine(line);
    } else {
        drawStatusLine("おなじ パソコンなら ホストは 127.0.0.1 と うつよ");
    }
    kit::setFontSize(kLabelTextSize);
}

SceneId updateGuest(FrontEnd& fe) {
    if (fe.lobby.lost) return leaveLostConnection(fe, SceneWait);
    if (fe.lobby.wrongVersion) return leaveWrongVersion(fe, SceneWait);
    if (fe.lobby.acceptDone == 1 && netSessionClosedUnspoken(netSession))
        dropUnspokenConnection(fe);
    if (fe.lobby.acceptDone == 0) {
        // Another program on the port is told on screen; the listen is tried
        // again every frame, so the screen goes on once the port is free.
        const GuestAcceptState state = guestListenAccept(netSession);
        fe.lobby.portInUse = state == GuestAcceptState::PortInUse;
        if (state == GuestAcceptState::Accepted) fe.lobby.acceptDone = 1;
    }
    // The connection wins over a right click: the HOST is on its way into the battle.
    if (fe.lobby.acceptDone == 1) {
        return greetThenStart(fe, SceneWait, 0);
    }
    if (backAsked(fe)) {
        // Nobody listens once the screen is left: a HOST elsewhere (or this
        // game's own HOST screen) must not reach a game that is not waiting.
        netSessionClose(netSession);
        playEffect(effect::Back);
        return SceneRole;
    }
    return SceneWait;
}

}  // namespace

void beginLobbyVisit(FrontEnd& fe) {
    // The last match's connection is nobody's any more.
    netSessionClose(netSession);
    forgetTypedAddress(fe);
    fe.lobby.lost = 0;
    fe.lobby.portInUse = 0;
}

void drawLobby(FrontEnd& fe, SceneId scene) {
    switch (scene) {
        case SceneRole:
            drawRole(fe);
            break;
        case SceneConnect:
            drawHost(fe);
            break;
        case SceneWait:
            drawGuest(fe);
            break;
        default:
            break;
    }
}

SceneId returnToListening(FrontEnd& fe) {
    dropUnspokenConnection(fe);
    fe.handover.fadeToBattle = 0;
    playMusic(track::Menu);
    return SceneWait;
}

SceneId updateLobby(FrontEnd& fe, SceneId scene) {
    switch (scene) {
        case SceneRole:
            return updateRole(fe);
        case SceneConnect:
            return updateHost(fe);
        case SceneWait:
            return updateGuest(fe);
        default:
            return scene;
    }
}
