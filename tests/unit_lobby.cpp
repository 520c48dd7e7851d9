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
  public:
    using FrontEndTest::click;
    using FrontEndTest::fe;
    using FrontEndTest::frame;
    using FrontEndTest::frameWith;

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

    // Keys typed into the HOST screen's entry during one whole frame.
    SceneId typeKeysInFrame(const std::string& keys) {
        kit::headless::queueEntryKeys(keys);
        return frame(SceneConnect);
    }

    // One HOST frame whose keys fall due two frames apart, each group, while
    // the entry presents frames; after each present, the box drawn lit.
    std::vector<int> litWhileWaiting(const std::vector<std::string>& keys) {
        std::vector<kit::headless::InputEvent> script;
        for (const std::string& group : keys) {
            kit::headless::InputEvent typed;
            typed.type = kit::headless::InputEvent::Type::EntryKeys;
            typed.frame = kit::presentedFrames() + 2 * static_cast<long long>(script.size() + 1);
            typed.keys = group;
            script.push_back(typed);
        }
        kit::headless::setScript(script);
        std::vector<int> lit;
        kit::headless::setPresentHook([&] { lit.push_back(litBox()); });
        frame(SceneConnect);
        kit::headless::setPresentHook(nullptr);
        return lit;
    }

    // The box drawn lit last in the frame so far, -1 for none.
    int litBox() const {
        const auto lit = drawsOf(assets::kMenuButtons[button::OpponentLit]);
        for (int i = 0; !lit.empty() && i < 4; ++i) {
            if (lit.back().y == kAddressBoxY[i]) return i;
        }
        return -1;
    }

    // The numbers the boxes show in this frame ("" for an empty box).
    std::vector<std::string> boxNumbers() const {
        std::vector<std::string> shown;
        for (int i = 0; i < 4; ++i) {
            const auto* digits = textAt(170, kAddressBoxY[i] - 20);
            shown.push_back(digits != nullptr ? digits->text : "");
        }
        return shown;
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

TEST_F(LobbyTest, TheHostScreenSaysHowTheAttemptGoes) {
    // "Connecting" from the frame the address is whole; once an attempt has
    // been refused (nothing listens on the port), the line says so.
    netSession.port = freePort();  // nothing listens there
    for (int octet : {127, 0, 0}) typeInFrame(octet);
    EXPECT_EQ(textDrawn("接続中…"), nullptr) << "nothing is tried before the whole address";
    typeWithoutUpdate(1);
    EXPECT_NE(textDrawn("接続中…"), nullptr);
    EXPECT_TRUE(waitFor([&] {
        frame(SceneConnect);
        return fe.lobby.connectFailed == 1;
    }));
    frame(SceneConnect);
    EXPECT_NE(textDrawn("つながらないよ（あいての がめんを たしかめてね）"), nullptr);
    EXPECT_EQ(textDrawn("接続中…"), nullptr);
}

TEST_F(LobbyTest, TheGuestScreenTellsWhatToTypeOnOneMachine) {
    netSession.port = freePort();
    frame(SceneWait);
    const auto* hint = textDrawn("おなじ パソコンなら ホストは 127.0.0.1 と うつよ");
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->y, kAddressBoxY[3] + 32) << "below the last box";
}

TEST_F(LobbyTest, ALeftHostScreenAsksForTheAddressAgainInsteadOfRetryingIt) {
    struct Case {
        const char* way;
        void (*comeBack)(LobbyTest&);
    };
    const Case cases[] = {
        {"through the role screen",
         [](LobbyTest& t) {
             EXPECT_EQ(t.click(SceneRole, t.hostButton.x, t.hostButton.y), SceneConnect);
         }},
        {"through the mode screen",
         [](LobbyTest& t) {
             EXPECT_EQ(t.click(SceneRole, 400, 300, kit::kMouseRight), SceneMode);
             t.frameWith(SceneMode, 0, 0, 0);
             EXPECT_EQ(t.click(SceneMode, kLowerButton.x, kLowerButton.y), SceneRole);
             t.frameWith(SceneRole, 0, 0, 0);
             EXPECT_EQ(t.click(SceneRole, t.hostButton.x, t.hostButton.y), SceneConnect);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        kit::headless::resetAll();
        resetFrontEnd(fe);
        trace.clear();
        netSession.port = freePort();  // nothing listens there
        for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
        EXPECT_EQ(click(SceneConnect, 400, 300, kit::kMouseRight), SceneRole);
        frameWith(SceneRole, 0, 0, 0);
        c.comeBack(*this);
        const size_t attempts = lines("connect");
        // The HOST screen asks again: with no answer the entry ends the run.
        frameWith(SceneConnect, 0, 0, 0);
        EXPECT_TRUE(kit::windowClosed()) << "the entry was asked for";
        EXPECT_EQ(fe.lobby.typedAddress, kNone);
        EXPECT_EQ(lines("connect"), attempts) << "the old address was tried unasked";
    }
}

TEST_F(LobbyTest, BackspaceInAnEmptyBoxGoesBackToTheBoxBeforeWithItsNumber) {
    netSession.port = freePort();  // nothing listens there
    // Loopback addresses only: the whole address is tried, and nothing listens.
    typeKeysInFrame("127\n");
    typeKeysInFrame("168\n");
    // Backspace in the empty third box: the second is typed again, its
    // number offered there to edit (168 becomes 169).
    EXPECT_EQ(litWhileWaiting({"\b", "\b9\n"}), (std::vector<int>{2, 2, 1, 1, 2}));
    EXPECT_EQ(fe.lobby.addressOctets[1], 169);
    EXPECT_EQ(fe.lobby.addressTyped[1], 1);
    EXPECT_EQ(boxNumbers(), (std::vector<std::string>{"127", "169", "", ""}));
    typeKeysInFrame("0.5\n");
    EXPECT_EQ(fe.lobby.typedAddress, (kit::NetAddress{127, 169, 0, 5}));
    // In the first box there is nowhere further back: it stays.
    resetFrontEnd(fe);
    typeKeysInFrame("\b");
    EXPECT_EQ(litBox(), 0);
    EXPECT_FALSE(kit::windowClosed()) << "the frame ended, as after Enter";
    typeKeysInFrame("10\n");
    EXPECT_EQ(fe.lobby.addressOctets[0], 10);
    EXPECT_EQ(fe.lobby.addressTyped[0], 1);
}

TEST_F(LobbyTest, ADotOrEnterInAnEmptyBoxMovesOnWithZero) {
    netSession.port = freePort();
    // A dot goes on to the next box in the same frame; Enter ends the frame.
    typeKeysInFrame(".\n");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fe.lobby.addressTyped[i], 1) << "box " << i;
        EXPECT_EQ(fe.lobby.addressOctets[i], 0) << "box " << i;
    }
    EXPECT_EQ(boxNumbers(), (std::vector<std::string>{"0", "0", "", ""}));
    EXPECT_EQ(litBox(), 2);
}

TEST_F(LobbyTest, TypingAWholeAddressInOneBoxFillsTheFourBoxes) {
    netSession.port = freePort();  // nothing listens there
    EXPECT_EQ(typeKeysInFrame("127.0.0.1\n"), SceneConnect);
    EXPECT_EQ(fe.lobby.typedAddress, kLoopback);
    EXPECT_EQ(boxNumbers(), (std::vector<std::string>{"127", "0", "0", "1"}));
    EXPECT_EQ(litBox(), -1) << "no box is typed any more";
    EXPECT_EQ(netSession.attemptAddress, kLoopback) << "tried once the fourth box ended";
    EXPECT_NE(textDrawn("接続中…"), nullptr);
}

TEST_F(LobbyTest, ADotAfterTheFourthNumberEndsTheAddressAsEnterDoes) {
    // "127.0.0.1." once, and with digits typed after the dot: never a fifth box.
    bool first = true;
    for (const std::string& keys : {std::string("127.0.0.1."), std::string("127.0.0.1.5\n")}) {
        SCOPED_TRACE(keys);
        if (!first) {  // each case on a HOST screen of its own
            TearDown();
            SetUp();
        }
        first = false;
        netSession.port = freePort();  // nothing listens there
        EXPECT_EQ(typeKeysInFrame(keys), SceneConnect);
        EXPECT_EQ(fe.lobby.typedAddress, kLoopback);
        EXPECT_EQ(boxNumbers(), (std::vector<std::string>{"127", "0", "0", "1"}));
        EXPECT_EQ(litBox(), -1) << "no box is typed any more";
        EXPECT_EQ(fe.lobby.entryCancelled, 0);
        EXPECT_EQ(netSession.attemptAddress, kLoopback);
        // Enter in the next frame is no cancel: the screen stays, still connecting.
        EXPECT_EQ(typeKeysInFrame("\n"), SceneConnect);
        EXPECT_EQ(fe.lobby.typedAddress, kLoopback);
    }
}

TEST_F(LobbyTest, ACancelDuringTheEntryGoesBackToTheRoleScreen) {
    // A right click or Escape in the middle of the address.
    netSession.port = freePort();
    typeKeysInFrame("127.1\n");
    ASSERT_EQ(fe.lobby.addressTyped[1], 1);
    EXPECT_EQ(typeKeysInFrame("2\x1b"), SceneRole);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Back});
    EXPECT_EQ(lines("connect"), 0u);
    for (auto typed : fe.lobby.addressTyped) EXPECT_EQ(typed, 0);
    EXPECT_EQ(fe.lobby.entryCancelled, 0) << "forgotten with the screen";
    EXPECT_EQ(fe.lobby.lastAddressKnown, 0) << "half an address is not offered again";
    EXPECT_FALSE(kit::windowClosed());
}

TEST_F(LobbyTest, TheNextVisitOffersTheLastAddressAndTriesItOnlyOnceTheFourthBoxEnds) {
    struct Case {
        const char* way;
        void (*comeBack)(LobbyTest&);
        const char* keys;  // typed over the offered 127.0.0.7, before the last Enter
        kit::NetAddress address;
    };
    const Case cases[] = {
        {"through the role screen, kept as it was",
         [](LobbyTest& t) {
             EXPECT_EQ(t.click(SceneRole, t.hostButton.x, t.hostButton.y), SceneConnect);
         },
         "...",
         {127, 0, 0, 7}},
        {"through the title, the last number corrected",
         [](LobbyTest& t) {
             resetFrontEnd(t.fe);  // as the way back to the title does
             t.frameWith(SceneMode, 0, 0, 0);
             EXPECT_EQ(t.click(SceneMode, kLowerButton.x, kLowerButton.y), SceneRole);
             t.frameWith(SceneRole, 0, 0, 0);
             EXPECT_EQ(t.click(SceneRole, t.hostButton.x, t.hostButton.y), SceneConnect);
         },
         "...5",
         {127, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        kit::headless::resetAll();
        resetFrontEnd(fe);
        fe.lobby.lastAddressKnown = 0;
        trace.clear();
        netSession.port = freePort();    // nothing listens there
        typeKeysInFrame("127.0.0.7\n");  // loopback: nothing listens there
        EXPECT_EQ(click(SceneConnect, 400, 300, kit::kMouseRight), SceneRole);
        frameWith(SceneRole, 0, 0, 0);
        c.comeBack(*this);
        ASSERT_LT(netSession.connectAttempt, 0);
        // The boxes show the last address while the first one is typed; the
        // player keeps three boxes, types the fourth, and only its Enter
        // lets the attempt start.
        struct Seen {
            std::vector<std::string> boxes;
            bool trying;
        };
        std::vector<Seen> seen;
        kit::headless::setPresentHook([&] {
            seen.push_back({boxNumbers(), netSession.connectAttempt >= 0});
        });
        kit::headless::InputEvent kept, entered;
        kept.type = entered.type = kit::headless::InputEvent::Type::EntryKeys;
        kept.frame = kit::presentedFrames() + 2;
        kept.keys = c.keys;
        entered.frame = kept.frame + 2;
        entered.keys = "\n";
        kit::headless::setScript({kept, entered});
        frameWith(SceneConnect, 0, 0, 0);
        kit::headless::setPresentHook(nullptr);
        ASSERT_GE(seen.size(), 4u);
        EXPECT_EQ(seen.front().boxes, (std::vector<std::string>{"", "0", "0", "7"}))
            << "the first box's 127 is in the entry's field";
        EXPECT_EQ(seen[seen.size() - 2].boxes, (std::vector<std::string>{"127", "0", "0", ""}))
            << "the fourth box waits for its Enter";
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_FALSE(seen[i].trying) << "tried before the fourth box ended, present " << i;
        // The frame the fourth box ended in: the address, and the attempt.
        const std::vector<std::string> last = {std::to_string(c.address[0]), "0", "0",
                                               std::to_string(c.address[3])};
        EXPECT_EQ(seen.back().boxes, last);
        EXPECT_TRUE(seen.back().trying);
        EXPECT_EQ(fe.lobby.typedAddress, c.address);
        EXPECT_EQ(netSession.attemptAddress, c.address);
    }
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

TEST_F(LobbyTest, LeavingTheGuestScreenStopsListening) {
    struct Case {
        const char* way;
        SceneId (*leave)(LobbyTest&);
    };
    const Case cases[] = {
        {"right click to the role screen",
         [](LobbyTest& t) { return t.click(SceneWait, 400, 300, kit::kMouseRight); }},
        {"the role screen, then HOST",
         [](LobbyTest& t) {
             t.click(SceneWait, 400, 300, kit::kMouseRight);
             t.frameWith(SceneRole, 0, 0, 0);
             return t.click(SceneRole, t.hostButton.x, t.hostButton.y);
         }},
        {"the role screen, then the mode screen",
         [](LobbyTest& t) {
             t.click(SceneWait, 400, 300, kit::kMouseRight);
             t.frameWith(SceneRole, 0, 0, 0);
             return t.click(SceneRole, 400, 300, kit::kMouseRight);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        resetFrontEnd(fe);
        netSession.port = freePort();
        ASSERT_GT(netSession.port, 0);
        EXPECT_EQ(frame(SceneWait), SceneWait);
        ASSERT_EQ(kit::netListenPort(), netSession.port);
        EXPECT_NE(c.leave(*this), SceneWait);
        EXPECT_EQ(kit::netListenPort(), -1) << "nobody waits, so nobody may connect";
        // A HOST (a computer battle's bystander, or this game's own HOST
        // screen) finds the port closed.
        const int client = kit::netConnect(kLoopback, netSession.port);
        EXPECT_TRUE(
            waitFor([&] { return kit::netConnectState(client) == kit::NetConnectState::Failed; }));
        kit::netClose(client);
    }
}

TEST_F(LobbyTest, TheHostScreenNeverReachesItsOwnGuestScreen) {
    // The GUEST screen listens; the same game's HOST screen types 127.0.0.1.
    netSession.port = freePort();
    ASSERT_EQ(frame(SceneWait), SceneWait);
    ASSERT_EQ(kit::netListenPort(), netSession.port);
    for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
    EXPECT_TRUE(waitFor([&] {
        frame(SceneConnect);
        return lines("connect", "\"ok\":false") >= 1;
    }));
    EXPECT_EQ(lines("connect", "\"ok\":true"), 0u);
    EXPECT_EQ(lines("accept"), 0u);
    EXPECT_EQ(kit::netListenPort(), -1);
}

TEST_F(LobbyTest, AConnectionInTheFrameOfARightClickStartsTheBattle) {
    netSession.port = freePort();
    frame(SceneWait);
    connectClient();
    EXPECT_EQ(frameWith(SceneWait, 400, 300, kit::kMouseRight), SceneWait) << "greeting awaited";
    kit::headless::setButtons(0);
    EXPECT_EQ(framesUntilLeaving(SceneWait), SceneNetBattle);
    EXPECT_TRUE(traced("effect", "id").empty()) << "no way back was taken";
}

TEST_F(LobbyTest, BothSidesGreetAndAGreetingPeerStartsAtOnce) {
    netSession.port = freePort();
    frame(SceneWait);
    const int client = connectClient();
    EXPECT_EQ(frame(SceneWait), SceneWait);
    // The GUEST's Hello: value 2 (the version), kind 27, as soon as it took the connection.
    std::uint8_t got[8] = {};
    ASSERT_TRUE(waitFor([&] { return kit::netBytesWaiting(client) >= 8; }));
    ASSERT_EQ(kit::netReceive(client, got, 8), 8);
    const NetMessageBytes hello = encodeNetMessage({NetKind::Hello, kNetProtocolVersion});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], hello[i]) << "byte " << i;
    EXPECT_EQ(hello[0], 2);
    EXPECT_EQ(hello[4], 27);
    // The peer's Hello in the same version: the battle starts with the next frames.
    kit::netSend(client, hello.data(), 8);
    int frames = 0;
    SceneId next = SceneWait;
    ASSERT_TRUE(waitFor([&] {
        ++frames;
        return (next = frame(SceneWait)) != SceneWait;
    }));
    EXPECT_EQ(next, SceneNetBattle);
    EXPECT_TRUE(netSession.greeted);
    EXPECT_EQ(netSession.matchMessages, 0);
}

TEST_F(LobbyTest, AnotherVersionIsToldAndTheMatchDoesNotStart) {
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
        int peer = -1;
        if (c.scene == SceneWait) {
            netSession.port = freePort();
            frame(SceneWait);
            peer = connectClient();
        } else {
            ASSERT_EQ(kit::netListen(0), 0);
            netSession.port = kit::netListenPort();
            for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
            ASSERT_TRUE(waitFor([&] {
                frame(SceneConnect);
                return (peer = kit::netAccept()) >= 0;
            }));
        }
        const NetMessageBytes hello = encodeNetMessage({NetKind::Hello, 9});
        kit::netSend(peer, hello.data(), 8);
        EXPECT_TRUE(waitFor([&] {
            EXPECT_EQ(frame(c.scene), c.scene);
            return fe.lobby.wrongVersion == 1;
        }));
        frame(c.scene);
        EXPECT_NE(textDrawn("バージョンが ちがいます（相手: 9）"), nullptr);
        EXPECT_FALSE(battleTrackPlaying());
        EXPECT_EQ(netSession.netConnection, -1);
        EXPECT_TRUE(waitFor([&] { return kit::netLost(peer); })) << "the peer sees it end";
        for (int i = 0; i < 40; ++i) EXPECT_EQ(frame(c.scene), c.scene) << "stays until a click";
        EXPECT_EQ(click(c.scene, 400, 300), SceneRole);
        EXPECT_EQ(fe.lobby.wrongVersion, 0);
        kit::netClose(peer);
    }
}

TEST_F(LobbyTest, APeerThatNeverGreetsPlaysAsBefore) {
    // A game from before the greeting: it sends no Hello, and its first
    // message of the match comes whenever its player acts.
    netSession.port = freePort();
    frame(SceneWait);
    const int client = connectClient();
    EXPECT_EQ(framesUntilLeaving(SceneWait), SceneNetBattle);
    EXPECT_FALSE(netSession.greeted);
    EXPECT_EQ(netSession.peerVersion, kNetVersionUngreeted);
    // Its first pick reaches the battle's poll.
    const NetMessageBytes pick = encodeNetMessage({NetKind::AttackNumber1, 7});
    kit::netSend(client, pick.data(), 8);
    NetPollResult r = NetPollResult::Nothing;
    ASSERT_TRUE(
        waitFor([&] { return (r = pollNetMessage(netSession)) != NetPollResult::Nothing; }));
    EXPECT_EQ(r, NetPollResult::Message);
    EXPECT_EQ(netSession.lastNetMessage.kind, NetKind::AttackNumber1);
    EXPECT_EQ(netSession.lastNetMessage.value, 7);
}

TEST_F(LobbyTest, AMatchMessageBeforeAnyHelloIsKeptForTheBattle) {
    netSession.port = freePort();
    frame(SceneWait);
    const int client = connectClient();
    const NetMessageBytes pick = encodeNetMessage({NetKind::AttackNumber1, 4});
    kit::netSend(client, pick.data(), 8);
    EXPECT_EQ(framesUntilLeaving(SceneWait), SceneNetBattle);
    ASSERT_EQ(pollNetMessage(netSession), NetPollResult::Message);
    EXPECT_EQ(netSession.lastNetMessage.kind, NetKind::AttackNumber1);
    EXPECT_EQ(netSession.lastNetMessage.value, 4);
}

TEST_F(LobbyTest, APortScanBurstLeavesTheGuestListening) {
    // Connections that close before saying a word: none ends the lobby, and
    // none is noticed on screen.
    netSession.port = freePort();
    ASSERT_EQ(frame(SceneWait), SceneWait);
    for (int i = 0; i < 200; ++i) {
        const int probe = kit::netConnect(kLoopback, netSession.port);
        waitFor([&] { return kit::netConnectState(probe) != kit::NetConnectState::Trying; });
        kit::netClose(probe);
        kit::netPoll();
        ASSERT_EQ(frame(SceneWait), SceneWait) << "probe " << i;
        ASSERT_EQ(fe.lobby.lost, 0) << "probe " << i;
    }
    // Every probe is gone; the GUEST still takes a real HOST.
    EXPECT_TRUE(waitFor([&] {
        frame(SceneWait);
        return fe.lobby.acceptDone == 0 && kit::netListenPort() == netSession.port;
    }));
    EXPECT_EQ(textDrawn("通信が切れました"), nullptr);
    connectClient();
    EXPECT_EQ(framesUntilLeaving(SceneWait), SceneNetBattle);
    EXPECT_EQ(fe.lobby.lost, 0);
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
        EXPECT_EQ(said->fontSize, 22);
        // On the status line below the boxes, not squeezed into the bubble.
        EXPECT_GT(said->y, 500);
        EXPECT_EQ(textDrawn("おなじ パソコンなら ホストは 127.0.0.1 と うつよ"), nullptr);
    }
    other.reset();
    frame(SceneWait);
    EXPECT_EQ(kit::netListenPort(), netSession.port) << "tried again once the port was free";
    frame(SceneWait);
    EXPECT_EQ(textDrawn(line), nullptr);
}

TEST_F(LobbyTest, ALostConnectionIsShownAndAClickGoesToTheTitle) {
    // The GUEST's side: a HOST that goes before the match said anything
    // sends the GUEST back to listening (APortScanBurstLeavesTheGuestListening).
    ASSERT_EQ(kit::netListen(0), 0);
    netSession.port = kit::netListenPort();
    for (int octet : {127, 0, 0, 1}) typeInFrame(octet);
    int accepted = -1;
    ASSERT_TRUE(waitFor([&] { return (accepted = kit::netAccept()) >= 0; }));
    kit::netClose(accepted);
    EXPECT_EQ(framesUntilLeaving(SceneConnect), SceneConnect);
    ASSERT_EQ(fe.lobby.lost, 1);
    EXPECT_FALSE(battleTrackPlaying()) << "no battle began";
    frame(SceneConnect);
    ASSERT_NE(textDrawn("通信が切れました"), nullptr);
    ASSERT_NE(textDrawn("クリックでタイトルへ"), nullptr);
    EXPECT_EQ(frame(SceneConnect), SceneConnect) << "stays until a click";
    EXPECT_EQ(click(SceneConnect, 400, 300), SceneReset);
    EXPECT_EQ(netSession.netConnection, -1);
    EXPECT_TRUE(irisOpen(fe));
    EXPECT_EQ(fe.handover.titleSoundArmed, 1);
    resetFrontEnd(fe);
    EXPECT_EQ(fe.lobby.lost, 0);
}

TEST_F(LobbyTest, AGuestWhoseHostWentAtOnceListensAgainSilently) {
    netSession.port = freePort();
    frame(SceneWait);
    kit::netClose(connectClient());
    for (int i = 0; i < 60; ++i) ASSERT_EQ(frame(SceneWait), SceneWait);
    EXPECT_EQ(fe.lobby.lost, 0);
    EXPECT_EQ(textDrawn("通信が切れました"), nullptr);
    EXPECT_FALSE(battleTrackPlaying());
    EXPECT_EQ(kit::netListenPort(), netSession.port) << "listening again";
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
