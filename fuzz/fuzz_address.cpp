// The HOST screen's address boxes on arbitrary typing. The input: a head byte
// (bit 0: the last game's address is offered, in the next four bytes), then
// the keys typed, a 0xFF byte ending one frame's keys (the entry presents a
// frame between them, as when a player pauses). Whatever is typed, no box past
// the fourth is read or written (the sanitizers see any index past it), every
// flag stays 0 or 1, an address is tried only once all four boxes are typed
// and it is theirs, and the screen stays the HOST screen or goes back to the
// role screen (a cancel). No attempt reaches the network: the session's port
// is 0, which the kit refuses at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "core/game_globals.h"
#include "core/trace.h"
#include "fuzz/fuzz_support.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {

constexpr std::uint8_t kFrameEnd = 0xFF;
constexpr int kMostFrames = 64;

bool allTyped(const Lobby& l) {
    for (std::uint8_t typed : l.addressTyped) {
        if (typed == 0) return false;
    }
    return true;
}

void checkLobby(const Lobby& l) {
    for (int i = 0; i < 4; ++i) {
        fuzz::require(l.addressTyped[i] <= 1, "a typed flag other than 0 or 1");
        fuzz::require(l.octetShown[i] <= 1, "a shown flag other than 0 or 1");
        fuzz::require(l.addressTyped[i] == 0 || l.octetShown[i] == 1, "a typed box shows nothing");
    }
    fuzz::require(l.entryCancelled <= 1, "a cancel flag other than 0 or 1");
    const kit::NetAddress none{0, 0, 0, 0};
    if (!allTyped(l)) {
        fuzz::require(l.typedAddress == none, "half an address taken as whole");
    } else {
        const kit::NetAddress boxes{l.addressOctets[0], l.addressOctets[1], l.addressOctets[2],
                                    l.addressOctets[3]};
        fuzz::require(l.typedAddress == boxes, "the address is not the boxes'");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in(data, size);
    const std::uint8_t head = in.byte();
    kit::NetAddress offered{in.byte(), in.byte(), in.byte(), in.byte()};
    std::vector<std::string> frames(1);
    for (std::uint8_t key : in.rest()) {
        if (key == kFrameEnd) {
            if (frames.size() == kMostFrames) break;
            frames.emplace_back();
        } else {
            frames.back().push_back(static_cast<char>(key));
        }
    }

    kit::headless::resetAll();
    resetProcessState();
    auto fe = std::make_unique<FrontEnd>();
    loadDeckEditor(*fe);
    loadFrontEnd(*fe);
    resetFrontEnd(*fe);
    netSession.port = 0;  // no attempt ever leaves the process
    if ((head & 1) != 0) {
        fe->lobby.lastAddress = offered;
        fe->lobby.lastAddressKnown = 1;
    }
    beginLobbyVisit(*fe);  // the boxes as the HOST screen opens them

    // Attempts made in a frame.
    int attempts = 0;
    setTraceSink([&attempts](const std::string& line) {
        if (line.find("\"e\":\"connect\"") != std::string::npos) ++attempts;
    });
    // The entry's own frames: each takes the next frame's keys; with none left
    // the player closes the window, which ends the entry as the game expects.
    std::size_t next = 0;
    kit::headless::setFrameHook([&frames, &next] {
        if (next < frames.size()) {
            kit::headless::queueEntryKeys(frames[next++]);
        } else {
            kit::headless::requestClose();
        }
    });

    SceneId scene = SceneConnect;
    while (scene == SceneConnect && !kit::windowClosed() && next < frames.size()) {
        kit::headless::queueEntryKeys(frames[next++]);
        attempts = 0;
        kit::clearScreen();
        drawFrontEnd(*fe, scene);
        scene = updateFrontEnd(*fe, scene);
        kit::present();
        checkLobby(fe->lobby);
        fuzz::require(scene == SceneConnect || scene == SceneRole,
                      "the HOST screen went somewhere other than the role screen");
        if (attempts > 0) fuzz::require(allTyped(fe->lobby), "an attempt before the address");
    }

    setTraceSink(nullptr);
    kit::headless::setFrameHook(nullptr);
    netSessionClose(netSession);
    resetProcessState();
    kit::headless::resetAll();
    return 0;
}
