// The network lobby (scenes 7, 8, 9) on the front end's record: the address
// typed in the number entry, the HOST's attempts, the GUEST's listening, and
// what the screens do when a connection comes, goes or cannot be had. Real
// sockets, 127.0.0.1 only, on ports picked free at run time.
#include <memory>
#include <string>

#include "tests/front_end_fixture.h"
#include "tests/unit_net_fixture.h"

namespace {

constexpr kit::NetAddress kNone{0, 0, 0, 0};

class LobbyTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        kit::netCloseAll();
        netSession = NetSession{};
    }
    void TearDown() override {
        kit::netCloseAll();
        netSession = NetSession{};
        FrontEndTest::TearDown();
    }

    // One whole frame of the HOST screen that takes this answer in its entry.
    SceneId typeInFrame(int value) {
        kit::headless::queueEntry(value);
        return frame(SceneConnect);
    }

    // The HOST screen's drawing step alone: the entry takes the answer, and
    // no update runs, so nothing is ever tried.
    void typeWithoutUpdate(int value) {
        kit::headless::queueEntry(value);
        kit::clearScreen();
        drawFrontEnd(fe, SceneConnect);
        kit::present();
    }

    const kit::headless::DrawCall* textAt(int x, int y) const {
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == Kind::Text && d.x == x && d.y == y) return &d;
        }
        return nullptr;
    }

    size_t lines(const std::string& event, const std::string& fragment = "") const {
        size_t n = 0;
        for (const std::string& line : trace) {
            if (jsonText(line, "e") == event && line.find(fragment) != std::string::npos) ++n;
        }
        return n;
    }

    // Frames of one scene until it changes or the time is up; the scene it left for.
    SceneId framesUntilLeaving(SceneId scene) {
        SceneId next = scene;
        waitFor([&] { return (next = frame(scene)) != scene || fe.lobby.lost; });
        return next;
    }

    bool battleTrackPlaying() const {
        for (int t = track::FirstBattle; t <= track::FirstBattle + track::BattleChoices; ++t) {
            if (currentMusic == musicTracks[t]) return true;
        }
        return false;
    }

    // A loopback client of the GUEST screen's port, connected.
    int connectClient() {
        const int client = kit::netConnect(kLoopback, netSession.port);
        EXPECT_TRUE(waitFor(
            [&] { return kit::netConnectState(client) == kit::NetConnectState::Connected; }));
        return client;
    }

    const IntPoint hostButton{190, 70};
    const IntPoint guestButton{190, 340};
};

TEST_F(LobbyTest, FourTypedOctetsMakeTheAddressZeroIncluded) {
    struct Case {
        int typed[4];
        kit::NetAddress address;
    };
    const Case cases[] = {
        {{192, 168, 0, 5}, {192, 168, 0, 5}},
        {{127, 0, 0, 1}, {127, 0, 0, 1}},
        {{0, 10, 20, 30}, {0, 10, 20, 30}},
        {{300, 999, 256, 255}, {44, 231, 0, 255}},  // low 8 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typed[0]) + "." + std::to_string(c.typed[1]) + "." +
                     std::to_string(c.typed[2]) + "." + std::to_string(c.typed[3]));
        resetFrontEnd(fe);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fe.lobby.typedAddress, kNone) << "not before all four are in";
            typeWithoutUpdate(c.typed[i]);
            EXPECT_EQ(fe.lobby.addressTyped[i], 1) << "octet " << i;
        }
        EXPECT_EQ(fe.lobby.typedAddress, c.address);
        // Each box shows its octet in black, 0 too.
        for (int i = 0; i < 4; ++i) {
            const auto* digits = textAt(170, kAddressBoxY[i] - 20);
            ASSERT_NE(digits, nullptr) << "octet " << i;
            EXPECT_EQ(digits->text, std::to_string(c.address[i]));
            EXPECT_EQ(digits->colour, kit::colour(0, 0, 0));
        }
        // The next frame asks for nothing more (an entry with no answer would close the run).
        kit::clearScreen();
        drawFrontEnd(fe, SceneConnect);
        EXPECT_FALSE(kit::windowClosed());
        EXPECT_EQ(fe.lobby.typedAddress, c.address);
    }
    EXPECT_EQ(lines("connect"), 0u);
    EXPECT_LT(netSession.connectAttempt, 0);
}

TEST_F(LobbyTest, TheHostTriesOnlyAWholeAddressAndKeepsPresentingFramesWhileItFails) {
    netSession.port = freePort();  // nothing listens there
    ASSERT_GT(netSession.port, 0);
    for (int octet : {127, 0, 0}) {
        EXPECT_EQ(typeInFrame(octet), SceneConnect);
        EXPECT_EQ(lines("connect"), 0u) << "an attempt before the whole address was typed";
        EXPECT_LT(netSession.connectAttempt, 0);
    }
    EXPECT_EQ(typeInFrame(1), SceneConnect);
    EXPECT_EQ(netSession.attemptAddress, kLoopback);
    // Refused again and again, one frame presented per frame, nothing waited for.
    long long presented = kit::presentedFrames();
    bool oneEach = true;
    EXPECT_TRUE(waitFor([&] {
        oneEach =
            oneEach && frame(SceneConnect) == SceneConnect && kit::presentedFrames() == ++presented;
        return lines("connect", "\"ok\":false") >= 3;
    }));
    EXPECT_TRUE(oneEach);
    EXPECT_EQ(lines("connect", "\"ok\":true"), 0u);
    // A right click still goes back, and takes the attempt under way with it:
    // left running, it could connect behind the player's back and leave the
    // GUEST alone in a battle.
    EXPECT_EQ(click(SceneConnect, 400, 300, kit::kMouseRight), SceneRole);
    EXPECT_EQ(traced("effect", "id").back(), effect::Back);
    EXPECT_LT(netSession.connectAttempt, 0);
}

TEST_F(LobbyTest, TheHostsPromptShowsWhileTheEntryWaits) {
    // The entry holds the frame on screen while the player types; the prompt
    // has to be in it already.
    kit::headless::InputEvent answer;
    answer.type = kit::headless::InputEvent::Type::Enter;
    answer.frame = kit::presentedFrames() + 3;
    answer.value = 127;
    kit::headless::setScript({answer});
    std::vector<bool> promptShown;
    kit::headless::setPresentHook(
        [&] { promptShown.push_back(textDrawn("あいてのIPアドレスを") != nullptr); });
    frame(SceneConnect);
    kit::headless::setPresentHook(nullptr);
    ASSERT_GE(promptShown.size(), 2u) << "the entry presented frames while it waited";
    for (bool shown : promptShown) EXPECT_TRUE(shown);
    EXPECT_EQ(fe.lobby.addressOctets[0], 127);
}

TEST_F(LobbyTest, ClosingTheWindowDuringTheEntryTypesNothing) {
    // No answer anywhere: the headless entry ends the run as a closed window.
    frame(SceneConnect);
    EXPECT_TRUE(kit::windowClosed());
    for (auto typed : fe.lobby.addressTyped) EXPECT_EQ(typed, 0);
    EXPECT_EQ(fe.lobby.typedAddress, kNone);
    EXPECT_EQ(lines("connect"), 0u);
}

TEST_F(LobbyTest, TheHostConnectsTo127001AndFadesIntoTheBattleAsHost) {
    ASSERT_EQ(kit::netListen(0), 0);  // the GUEST's side, in this process
    netSession.port = kit::netListenPort();
    for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
    EXPECT_EQ(framesUntilLeaving(SceneConnect), SceneNetBattle);
    EXPECT_EQ(lines("connect", "\"ok\":true"), 1u);
    EXPECT_EQ(netSession.isHost, 1);
    EXPECT_EQ(fe.lobby.connectDone, 1);
    EXPECT_TRUE(battleTrackPlaying());
    EXPECT_GE(kit::netAccept(), 0) << "the connection reached our listener";
}

TEST_F(LobbyTest, TheRoleScreenLeadsToBothSidesAndBack) {
    EXPECT_EQ(click(SceneRole, hostButton.x, hostButton.y), SceneConnect);
    frameWith(SceneRole, 0, 0, 0);
    EXPECT_EQ(click(SceneRole, guestButton.x, guestButton.y), SceneWait);
    const kit::NetAddress own = queryOwnAddress();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fe.lobby.ownAddress[i], own[i]);
    frameWith(SceneRole, 0, 0, 0);
    // The lower role button is 256 wide like the upper one, not 300.
    EXPECT_EQ(click(SceneRole, guestButton.x + 140, guestButton.y), SceneRole);
    EXPECT_TRUE(traced("effect", "id").empty()) << "choosing a side plays nothing";
    frameWith(SceneRole, 0, 0, 0);
    EXPECT_EQ(click(SceneRole, 400, 300, kit::kMouseRight), SceneMode);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Back});
}

TEST_F(LobbyTest, TheGuestScreenShowsThisMachinesAddressInTheFourBoxes) {
    const std::uint8_t own[4] = {192, 168, 0, 17};
    for (int i = 0; i < 4; ++i) fe.lobby.ownAddress[i] = own[i];
    netSession.port = freePort();
    frame(SceneWait);
    const int boxY[4] = {100, 220, 340, 460};
    for (int i = 0; i < 4; ++i) {
        const auto* digits = textAt(170, boxY[i]);
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->text, std::to_string(own[i]));
    }
    EXPECT_EQ(drawsOf(assets::kMenuButtons[button::OpponentLit]).size(), 4u);
}

TEST_F(LobbyTest, AGuestThatWentBackTakesTheConnectionMadeMeanwhile) {
    netSession.port = freePort();
    ASSERT_GT(netSession.port, 0);
    EXPECT_EQ(frame(SceneWait), SceneWait);
    EXPECT_EQ(kit::netListenPort(), netSession.port);
    EXPECT_EQ(click(SceneWait, 400, 300, kit::kMouseRight), SceneRole);

    // Still listening on the role screen: the HOST's connection waits.
    const int client = connectClient();
    frameWith(SceneRole, 0, 0, 0);
    EXPECT_EQ(click(SceneRole, guestButton.x, guestButton.y), SceneWait);
    // The connection is taken in the screen's first frame.
    EXPECT_EQ(frameWith(SceneWait, 0, 0, 0), SceneNetBattle);
    EXPECT_EQ(lines("accept"), 1u);
    EXPECT_EQ(netSession.isHost, 0);
    EXPECT_EQ(fe.lobby.acceptDone, 1);
    EXPECT_TRUE(battleTrackPlaying());
    EXPECT_FALSE(kit::netLost(client));
    EXPECT_EQ(kit::netListenPort(), -1) << "a second HOST is refused";
}

TEST_F(LobbyTest, AConnectionInTheFrameOfARightClickStartsTheBattle) {
    netSession.port = freePort();
    frame(SceneWait);
    connectClient();
    EXPECT_EQ(frameWith(SceneWait, 400, 300, kit::kMouseRight), SceneNetBattle);
    EXPECT_TRUE(traced("effect", "id").empty()) << "no way back was taken";
}

TEST_F(LobbyTest, APortHeldByAnotherProgramIsSaidAndTriedAgain) {
    auto other = std::make_unique<ForeignListener>();
    netSession.port = other->port();
    const std::string line = "ポート" + std::to_string(netSession.port) + "が使用中です";
    // Drawn from the frame after the first refusal on, in one line.
    EXPECT_EQ(frame(SceneWait), SceneWait);
    EXPECT_EQ(kit::netListenPort(), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame(SceneWait), SceneWait);
        const auto* said = textDrawn(line);
        ASSERT_NE(said, nullptr) << "frame " << i;
        EXPECT_EQ(said->fontSize, 24);
    }
    other.reset();
    frame(SceneWait);
    EXPECT_EQ(kit::netListenPort(), netSession.port) << "tried again once the port was free";
    frame(SceneWait);
    EXPECT_EQ(textDrawn(line), nullptr);
}

TEST_F(LobbyTest, ALostConnectionIsShownAndAClickGoesToTheTitle) {
    struct Case {
        const char* role;
        SceneId scene;
    };
    for (const Case c : {Case{"GUEST", SceneWait}, Case{"HOST", SceneConnect}}) {
        SCOPED_TRACE(c.role);
        kit::netCloseAll();
        netSession = NetSession{};
        resetFrontEnd(fe);
        trace.clear();
        if (c.scene == SceneWait) {
            // The HOST connects and goes away before the GUEST takes the connection.
            netSession.port = freePort();
            frame(SceneWait);
            kit::netClose(connectClient());
        } else {
            // The GUEST takes the HOST's connection and goes away at once.
            ASSERT_EQ(kit::netListen(0), 0);
            netSession.port = kit::netListenPort();
            for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
            int accepted = -1;
            ASSERT_TRUE(waitFor([&] { return (accepted = kit::netAccept()) >= 0; }));
            kit::netClose(accepted);
        }
        EXPECT_EQ(framesUntilLeaving(c.scene), c.scene);
        ASSERT_EQ(fe.lobby.lost, 1);
        EXPECT_FALSE(battleTrackPlaying()) << "no battle began";
        frame(c.scene);
        ASSERT_NE(textDrawn("通信が切れました"), nullptr);
        ASSERT_NE(textDrawn("クリックでタイトルへ"), nullptr);
        EXPECT_EQ(frame(c.scene), c.scene) << "stays until a click";
        EXPECT_EQ(click(c.scene, 400, 300), SceneReset);
        EXPECT_EQ(netSession.netConnection, -1);
        EXPECT_TRUE(irisOpen(fe));
        EXPECT_EQ(fe.handover.titleSoundArmed, 1);
        resetFrontEnd(fe);
        EXPECT_EQ(fe.lobby.lost, 0);
    }
}

TEST_F(LobbyTest, EnteringTheLobbyFromTheModeScreenClosesTheLastMatch) {
    // The last match's connection, held by the session.
    netSession.port = freePort();
    ASSERT_EQ(guestListenAccept(netSession), GuestAcceptState::Waiting);
    const int peer = connectClient();
    ASSERT_TRUE(
        waitFor([&] { return guestListenAccept(netSession) == GuestAcceptState::Accepted; }));
    // A GUEST screen of the new visit, left for the mode screen while listening.
    frame(SceneWait);
    EXPECT_EQ(kit::netListenPort(), netSession.port);

    EXPECT_EQ(click(SceneMode, kLowerButton.x, kLowerButton.y), SceneRole);
    EXPECT_EQ(netSession.netConnection, -1);
    EXPECT_EQ(kit::netListenPort(), -1);
    EXPECT_TRUE(waitFor([&] { return kit::netLost(peer); })) << "the peer sees the match end";
}

TEST_F(LobbyTest, EachLobbyScreenGoesBackWithARightClick) {
    struct Case {
        SceneId scene;
        SceneId back;
    };
    netSession.port = freePort();
    for (int i = 0; i < 4; ++i) fe.lobby.addressTyped[i] = 1;  // the HOST screen asks for nothing
    for (const Case& c :
         {Case{SceneRole, SceneMode}, Case{SceneConnect, SceneRole}, Case{SceneWait, SceneRole}}) {
        SCOPED_TRACE(c.scene);
        input = InputSnapshot{};
        trace.clear();
        EXPECT_EQ(click(c.scene, 600, 560), c.scene) << "a left click beside the buttons stays";
        EXPECT_EQ(drawsOf(assets::kFrontPictures[picture::MenuBackground]).size(), 1u)
            << "the menu frame";
        EXPECT_EQ(click(c.scene, 190, 70, kit::kMouseRight), c.back);
        EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Back});
    }
}

TEST_F(LobbyTest, TheResetClearsTheLobby) {
    for (int i = 0; i < 4; ++i) {
        fe.lobby.addressOctets[i] = 9;
        fe.lobby.addressTyped[i] = 1;
    }
    fe.lobby.typedAddress = {9, 9, 9, 9};
    fe.lobby.lost = fe.lobby.portInUse = 1;
    netSession.isHost = 1;
    resetFrontEnd(fe);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fe.lobby.addressOctets[i], 0);
        EXPECT_EQ(fe.lobby.addressTyped[i], 0);
    }
    EXPECT_EQ(fe.lobby.typedAddress, kNone) << "the last game's address is never tried again";
    EXPECT_EQ(fe.lobby.lost, 0);
    EXPECT_EQ(fe.lobby.portInUse, 0);
    EXPECT_EQ(netSession.isHost, 0);
}

}  // namespace
