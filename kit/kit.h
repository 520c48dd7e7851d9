// The media kit: the only way the game reaches the screen, input, sound,
// randomness and the network. Two implementations are picked at link time:
// kit_sdl (a real window on SDL2) and kit_headless (recorded, scripted).
//
// Handles are 32-bit ints; a failed load gives -1 and every operation on an
// invalid handle does nothing (and returns -1 where it returns anything).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// ---- system ---------------------------------------------------------------

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Settings made before initialise().
void setWindowCaption(const char* utf8Caption);
void setWindowIcon(const char* pngPath);

// The window as the player left it: full screen, and its size when windowed.
struct WindowSettings {
    bool fullScreen = false;
    int width = kScreenWidth;
    int height = kScreenHeight;
};
// Before initialise(): the window opens so. Width and height are taken as a
// pair: unless both are at least 400 x 300 and within the display, the window
// opens at the default 800 x 600 (smaller only on a smaller display).
void setWindowSettings(const WindowSettings& settings);
// The window as it is now (as set, in the headless kit).
WindowSettings windowSettings();

// 0 on success, -1 on failure.
int initialise();
// Why the last initialise() failed, in the window system's words (may be empty).
const char* lastError();
void shutdown();

// Pumps window events. 0 while running, -1 once the window has been closed.
int processMessages();
// True once the window has been closed (or the headless run has ended).
bool windowClosed();

// A press released within one frame still reads as down for exactly that frame
// (until the next processMessages), so a quick tap is never lost.
enum class Key {
    Escape,
    Space,
    F1,
    M,
    C,
};
bool keyDown(Key key);
// Any key of the keyboard, known to Key or not (the window's own full-screen
// keys aside), down now or tapped since the last pump.
bool anyKeyDown();

void mousePosition(int& x, int& y);
// Where a screen without a keyboard shows its "？" button for the rules (its
// centre, in window pixels): the top right corner unless a screen needs that
// corner (a battle's opponent portrait stands there). The headless kit has none.
void setHelpButtonCentre(int x, int y);
// Bit 0 left, bit 1 right.
int mouseButtons();
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;

// One press or release of a mouse button, where and when it happened. A
// finger works the left button (a tap is a press and a release where the
// finger went down), a finger held still the right one.
struct PointerEvent {
    int button = kMouseLeft;  // kMouseLeft or kMouseRight
    bool down = true;         // a press; false: a release
    int x = 0, y = 0;         // in the 800 x 600 picture
    // presentedFrames() when it happened: the frame on the screen then.
    long long frame = 0;
};
// Every press and release since the last call, oldest first, those made
// while a step blocked the game (a clip played with PlayMode::Wait, a fade's
// frames) included. The kit keeps at most kPointerEventsKept; older ones go.
std::vector<PointerEvent> takePointerEvents();
constexpr int kPointerEventsKept = 64;

// Uniform integer in 0..n inclusive (n <= 0 gives 0), from one seeded generator.
int random(int n);
void seedRandom(std::uint32_t seed);
std::uint32_t randomSeed();

// A modal message box with an OK button (recorded by the headless kit). The
// SDL kit also writes the text to standard error as one line, its line breaks
// shown as " / ".
void messageBox(const char* utf8Text, const char* utf8Caption);

// ---- fonts and text -------------------------------------------------------

// A font file private to this process. true when the font could be added.
bool addPrivateFont(const char* path);
// true when the font was removed (or was never added by us).
bool removePrivateFont(const char* path);
void setFontSize(int points);  // below 1 counts as 1
int fontSize();

using Colour = std::uint32_t;  // 0xRRGGBB
constexpr Colour colour(int r, int g, int b) {
    return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
           static_cast<Colour>(b & 255);
}

void drawText(int x, int y, const char* utf8Text, Colour c);
void drawNumber(int x, int y, int value, Colour c);  // "%d"

// The seventeen colours of the modal entries; -1 keeps an entry.
void setEntryColours(const int colours[17]);
// Blocks until Enter with a value in minValue..maxValue (digits only,
// Backspace edits). Returns at once with minValue when the window closes.
int numberEntry(int x, int y, int maxValue, int minValue);

// How the player ended a digit entry.
enum class EntryEnd {
    Enter,        // Enter; the text may be empty
    Dot,          // "." typed: the text before it
    BackOnEmpty,  // Backspace with nothing left in the field
    Cancel,       // a right click or Escape, once the button or key is let go
    Closed,       // the window closed
};
// Short lower-case name of an end ("enter", "dot", "back", "cancel", "closed").
const char* entryEndName(EntryEnd end);
struct DigitEntry {
    std::string text;  // digits only
    EntryEnd end = EntryEnd::Closed;
};
// The modal entry of up to maxDigits digits over the last frame, at (x, y).
// The field starts with offered (its digits, at most maxDigits), shown
// marked: the first digit typed replaces it, Backspace edits it, Enter or "."
// keeps it. Other typed characters are ignored. Blocks until one of the ends
// above. What was typed after a "." or a Backspace that ended an entry goes
// to the next entry, when that one starts before the game's next
// processMessages; the frame's pump drops it.
DigitEntry digitEntry(int x, int y, const std::string& offered, int maxDigits);

// ---- pictures -------------------------------------------------------------

void clearScreen();
// Presents the back buffer, paced to 60 frames a second.
void present();
// Puts the last presented picture back into the back buffer, dropping what
// was drawn since, and shows it during the next blocking clip: a step that
// draws over what the player already sees while the game stands still.
// false, putting nothing back, when the picture on screen was not kept
// (keepLastFrame was off when it was shown): drawing over an older one would
// show the player a frame long gone.
bool holdLastFrame();
// Whether each presented picture is kept for holdLastFrame (off at start:
// keeping it costs a full-screen copy per frame). It holds the frames
// presented while it is on.
void keepLastFrame(bool keep);
// Shows what was drawn since the last present at once, without counting a
// frame or waiting for its time: a step that changes the picture and then
// blocks (a clip) shows the change first. It becomes the picture
// holdLastFrame puts back.
void showDrawn();
// Frames presented so far.
long long presentedFrames();

int loadImage(const char* path);  // PNG or GIF (animated GIFs animate when played)
// Cuts a picture into count cells (row by row) of cellW x cellH; fills
// handles[0..count-1]. Only the cells asked for must lie inside the picture.
// 0 on success, -1 on failure (handles are then -1; with no array or
// count <= 0 nothing is written).
int loadImageCells(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* handles);
int imageSize(int handle, int& width, int& height);
// Starts an animated picture in the background; no restart while it runs.
void playAnimation(int handle);
// Large pictures shown rarely: releaseImage gives back a picture's pixels
// (the handle stays valid), prepareImage starts decoding it again ahead of
// its screen. A released picture that is drawn is decoded there and then.
void releaseImage(int handle);
void prepareImage(int handle);

void drawImage(int x, int y, int handle, bool transparent);
void drawRotated(int cx, int cy, double scale, double angle, int handle, bool transparent,
                 bool mirrored = false);
void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// The picture placed at (x - sx, y - sy), visible only inside x..x+w, y..y+h.
void drawClipped(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent,
                 bool mirrored = false);
// A filled rectangle from (x1, y1) to (x2, y2), exclusive, alpha 0..255.
void fillRect(int x1, int y1, int x2, int y2, Colour c, int alpha);
// Brightness of later drawing, 0..255 each; stays until changed.
void setBrightness(int r, int g, int b);

// ---- sound ----------------------------------------------------------------

enum class PlayMode { Wait = 0, Background = 1, Loop = 3 };

// Short clips, decoded once (WAV or Ogg Vorbis).
int loadSound(const char* path);
// Clips used only in some screens, as for pictures: releaseSound gives back a
// clip's decoded samples (the handle stays valid), prepareSound decodes it
// again ahead of its screen; a released clip that is played is decoded then.
void releaseSound(int handle);
void prepareSound(int handle);
// Music tracks, streamed (a file that cannot be played plays nothing).
int loadMusic(const char* path);
void setVolume(int handle, int volume);  // 0..255
// Wait returns when the clip has ended or the window is closed.
void playSound(int handle, PlayMode mode);
// Called every few milliseconds while a Wait clip blocks the game (by the
// window's kit; the headless kit's clips take no time), nullptr for none.
// During the call keyDown reads the keys tapped since the last call (and
// those down now); a tap it reads is the call's, and the game's next frame
// no longer sees it. Taps the call does not read wait for that frame.
void setWhileWaiting(void (*call)());
void stopSound(int handle);
bool soundPlaying(int handle);
// A clip's length in milliseconds (-1 for music and invalid handles).
int soundLength(int handle);
// false when no audio device opened: clips then play silently, keeping time.
bool audioAvailable();

// ---- network (TCP) --------------------------------------------------------
//
// Real sockets in both kits, so two headless runs can play each other over
// 127.0.0.1. Nothing here blocks: bytes move, attempts finish and lost peers
// are noticed in netPoll(), which each kit calls once per frame and inside its
// blocking steps. Every connection has TCP_NODELAY and keep-alive (a peer
// machine that vanishes without closing is noticed within about 5 s).

// An IPv4 address, first octet first (192.168.1.5 is {192, 168, 1, 5}).
using NetAddress = std::array<std::uint8_t, 4>;

// Whether this game can open TCP connections at all: false in the browser,
// where only netLocalPair's connections exist (and netConnect and netListen fail).
bool netAvailable();

// Starts a connection attempt in the background and returns its handle at
// once (-1 only when no attempt can start, e.g. port outside 1..65535).
int netConnect(NetAddress address, int port);
enum class NetConnectState { Trying, Connected, Failed };
// Where an attempt stands. An attempt fails when refused, unreachable or not
// answered within about 2 s; an unknown handle reads as Failed. A failed
// attempt keeps its handle until netClose; start a new one to try again.
NetConnectState netConnectState(int connection);

// Listens on port (0 picks a free one), reusing the address so a listener
// started again right after a match does not meet "address in use".
// 0 when listening (asking again while listening changes nothing), -1 when the
// port cannot be had (another program holds it, or no permission).
int netListen(int port);
// The port being listened on, -1 when not listening.
int netListenPort();
// The next new connection, or -1 when none is waiting. Never blocks.
int netAccept();
void netStopListening();

// Queues count bytes and sends what the socket takes now; the rest goes in
// later polls. Never blocks and never raises SIGPIPE. 0 when queued, -1 when
// the handle is not a connection or the connection is lost (the bytes are dropped).
int netSend(int connection, const void* data, int count);
// Received bytes waiting to be read. Bytes that arrived before the peer closed,
// reset or timed out can still be read; once they are read the answer is -1
// for ever. -1 also for an attempt that has not connected and unknown handles.
int netBytesWaiting(int connection);
// True once the peer has closed, reset or timed out (bytes that came before may
// still wait), and for handles that are not an established connection.
bool netLost(int connection);
// Reads exactly count bytes: returns count, or -1 with nothing read when fewer wait.
int netReceive(int connection, void* buffer, int count);
// Closes a connection or attempt; its handle becomes unknown.
void netClose(int connection);
// Closes every connection and attempt and stops listening (at shut-down).
void netCloseAll();

// Two connections joined to each other inside this process, with no socket:
// what one sends, the other receives, in order, at once. Closing one makes
// the other lost once it has read what was sent before. For two players at
// one screen, each side's battle talking to the other as over the network.
// Fills first and second with the two handles.
void netLocalPair(int& first, int& second);

// This machine's IPv4 addresses, the first non-loopback one first;
// 127.0.0.1 only when there is no other. Never empty.
std::vector<NetAddress> netOwnAddresses();

// Moves bytes, finishes attempts and notices lost peers. Cheap when there is
// no network activity at all.
void netPoll();

}  // namespace kit
