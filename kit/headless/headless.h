// Control of the headless kit: scripted input, the frame limit, hooks for the
// runner, and the record of what was drawn and played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit::headless {

struct InputEvent {
    // Enter: `value` answers the next entry whole. EntryKeys: `keys` are
    // typed into the entries one by one (see queueEntryKeys).
    enum class Type { Move, Press, Release, Key, Enter, Close, EntryKeys };
    long long frame = 0;
    Type type = Type::Move;
    int x = 0;
    int y = 0;
    int button = 0;  // kMouseLeft or kMouseRight
    Key key = Key::Escape;
    bool down = false;
    int value = 0;  // the answer of a modal number entry
    std::string keys{};
};

// Events are applied in order once the frame counter reaches their frame.
void setScript(std::vector<InputEvent> events);
// The run closes (as a closed window would) after this many presents; -1 = never.
void setFrameLimit(long long frames);
// Called at the top of every frame's message pump, before scripted input is applied.
void setFrameHook(std::function<void()> hook);
// Called after every present.
void setPresentHook(std::function<void()> hook);
// Kit-level events: "entry" (value: a whole answer taken), "typed" (an entry
// ended by typed keys: value the EntryEnd, text the digits), "message" (text).
void setEventHook(std::function<void(const char* event, int value, const std::string& text)> hook);

// Live input, for bots. A change of the buttons is a press or release at
// the mouse's place, made in the frame on the screen now (so a test's wait
// hook presses during a clip).
void setMouse(int x, int y);
void setButtons(int buttons);
void setKey(Key key, bool down);
// A whole answer for the next entry: its text becomes the digits of value
// and Enter ends it. numberEntry passes over a value out of its range,
// digitEntry a negative one or one of more digits than it takes.
void queueEntry(int value);
// Keys for the entries, typed in order, across entries: '0'..'9' and '.' as
// typed text, '\b' Backspace, '\n' Enter, '\x1b' a cancel (right click or
// Escape); other characters are ignored, as typed text is in the SDL kit.
void queueEntryKeys(const std::string& keys);
void requestClose();

// What the game asked of the kit.
struct DrawCall {
    enum class Kind { Image, Rotated, Stretched, Clipped, Text, Fill };
    Kind kind = Kind::Image;
    int handle = -1;
    // Image: top-left corner; Rotated: centre; Stretched: both corners as given;
    // Clipped: the visible rectangle (x2 = x + w, y2 = y + h).
    int x = 0, y = 0, x2 = 0, y2 = 0;
    double scale = 1.0;
    bool transparent = false;
    std::string text;
    Colour colour = 0;
    int fontSize = 0;
    int brightness = 255;  // red channel of the drawing brightness
    // The fields above are what the golden runs' frame digests hash; the ones
    // below complete the record without changing those digests.
    double angle = 0.0;           // Rotated: radians, as given
    bool mirrored = false;        // Rotated and Clipped
    int sx = 0, sy = 0;           // Clipped: the picture is placed at (x - sx, y - sy)
    int green = 255, blue = 255;  // the other channels of the drawing brightness
    int alpha = 255;              // Fill: its opacity
};
// Draws since the last clearScreen.
const std::vector<DrawCall>& frameDraws();
// What the window shows now: the last presented frame, or what was shown
// since without a present (showDrawn, a held frame with what went over it).
const std::vector<DrawCall>& windowDraws();
// Called when a clip starts in the waiting mode, with its handle.
void setWaitHook(std::function<void(int handle)> hook);
// The path a handle was loaded from ("" for none).
std::string handlePath(int handle);

struct SoundCall {
    int handle = -1;
    PlayMode mode = PlayMode::Background;
};
const std::vector<SoundCall>& soundCalls();
const std::vector<std::string>& messages();

// A connection with no socket behind it, for feeding the game a peer's bytes:
// received is all the peer ever sends, what the game sends is dropped, and with
// peerGone the peer has closed once those bytes are read. Closed like any other.
int scriptedConnection(std::vector<std::uint8_t> received, bool peerGone);

// The next netConnect connects from localPort of its destination's address
// instead of a port the system picks: a test's way to make the meeting with
// itself that a HOST retrying a port of its own machine meets by chance.
void connectNextFrom(int localPort);

// Forgets every handle, event, hook and record: a clean kit for the next test.
void resetAll();

}  // namespace kit::headless
