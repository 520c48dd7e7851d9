// The headless kit: no window and no sound device. Draws and plays are
// recorded, input comes from a script or a bot, waits return at once.
#include "kit/headless/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <utility>

#include "kit/common/cells.h"
#include "kit/common/clip_length.h"
#include "kit/common/entry.h"
#include "kit/common/files.h"
#include "kit/common/picture.h"
#include "kit/common/window_size.h"
#include "kit/platform/platform.h"

namespace kit {
namespace headless {
namespace {

struct Handle {
    std::string path;
    int width = 0;
    int height = 0;
    bool sound = false;
    bool playing = false;
    int lengthMs = -2;  // read from the clip's header when first asked; -2 not yet
};

// What the entries are answered with: a whole value, or one typed key.
struct EntryAnswer {
    bool whole = false;
    int value = 0;
    char key = 0;
};

void pushEntryKeys(std::deque<EntryAnswer>& entries, const std::string& keys) {
    for (char key : keys) entries.push_back({false, 0, key});
}

struct State {
    std::vector<Handle> handles;
    std::vector<InputEvent> script;
    size_t nextEvent = 0;
    long long frameLimit = -1;
    long long frames = 0;
    bool closed = false;
    bool initialised = false;
    int mouseX = 0, mouseY = 0, buttons = 0;
    // Keys by name; one never pressed reads as up.
    std::map<Key, bool> keys;
    // Pressed by the events of the last pump: a press released within the
    // same frame still reads as down for that frame, as in the SDL kit.
    int quickButtons = 0;
    std::map<Key, bool> quickKeys;
    // Every press and release, in order, until the game takes them.
    std::vector<PointerEvent> pointer;
    WindowSettings window;
    std::deque<EntryAnswer> entries;
    std::function<void()> frameHook;
    std::function<void()> presentHook;
    std::function<void(const char*, int, const std::string&)> eventHook;
    std::vector<DrawCall> draws;
    std::vector<DrawCall> shownDraws;  // the last presented frame's, for holdLastFrame
    bool presentedSinceClear = false;
    std::size_t presentedCount = 0;  // the draws presented, before any drawn over them since
    bool canvasShown = false;  // draws are on show without a present (showDrawn, a held frame)
    std::function<void(int)> waitHook;
    std::vector<SoundCall> sounds;
    std::vector<std::string> messages;
    int fontSize = 16;
    int red = 255, green = 255, blue = 255;
};

// One state for the process; a plain global so that every draw, which asks
// for it several times, does not pay for a guarded local static.
State gState;
inline State& st() {
    return gState;
}

bool valid(int h) {
    return h >= 0 && h < static_cast<int>(st().handles.size());
}

// A picture is taken only when the SDL kit would take it: the same checks of
// the same bytes (kit/common/picture.cpp). Only the size is kept. A run told
// to stop gives up a long check.
bool readImageSize(const std::string& path, int& w, int& h) {
    std::vector<unsigned char> bytes;
    return readAssetFile(path.c_str(), AssetKind::Picture, bytes) &&
           takePicture(bytes, w, h, platform::stopRequested);
}

bool fileExists(const char* path, AssetKind kind) {
    if (!assetFileOpenable(path, kind)) return false;
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary);
    return static_cast<bool>(in);
}

int addHandle(Handle h) {
    st().handles.push_back(std::move(h));
    return static_cast<int>(st().handles.size()) - 1;
}

DrawCall makeCall(DrawCall::Kind kind, int handle, int x, int y, int x2, int y2, bool transparent) {
    DrawCall call;
    call.kind = kind;
    call.handle = handle;
    call.x = x;
    call.y = y;
    call.x2 = x2;
    call.y2 = y2;
    call.transparent = transparent;
    return call;
}

int channel(int v) {
    return std::clamp(v, 0, 255);
}

// Drawing that would show no pixel in the SDL kit is not recorded either.
bool rotatedShows(const Handle& p, double scale, double angle) {
    if (!(scale != 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return false;
    // What rounds to at least one pixel, as the SDL kit's size does.
    return p.width * std::fabs(scale) >= 0.5 && p.height * std::fabs(scale) >= 0.5;
}

bool clippedShows(const Handle& p, int x, int y, int sx, int sy, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // The placed picture x - sx .. x - sx + width must overlap x .. x + w (and so for y).
    const long long left = static_cast<long long>(x) - sx, top = static_cast<long long>(y) - sy;
    return left < static_cast<long long>(x) + w && left + p.width > x &&
           top < static_cast<long long>(y) + h && top + p.height > y;
}

void record(DrawCall call) {
    State& s = st();
    call.fontSize = s.fontSize;
    call.brightness = s.red;
    call.green = s.green;
    call.blue = s.blue;
    // A game that never clears would grow this without bound; keep the tail.
    if (s.draws.size() > 100000) s.draws.clear();
    s.draws.push_back(std::move(call));
}

// The buttons become `buttons`: a press or release for each that changed, at
// the mouse's place, as made while frame `frame` was on the screen.
void changeButtons(int buttons, long long frame) {
    State& s = st();
    for (int bit : {kMouseLeft, kMouseRight}) {
        if ((s.buttons & bit) == (buttons & bit)) continue;
        if (s.pointer.size() >= static_cast<std::size_t>(kPointerEventsKept))
            s.pointer.erase(s.pointer.begin());
        s.pointer.push_back({bit, (buttons & bit) != 0, s.mouseX, s.mouseY, frame});
    }
    s.buttons = buttons;
}

// A pump notes quick presses; a blocking step (the number entry) takes
// input without passing it on to the game, as the SDL kit's entry does.
enum class Pump { Frame, Blocking };

void applyEvent(const InputEvent& e, Pump pump) {
    State& s = st();
    const bool frame = pump == Pump::Frame;
    switch (e.type) {
        case InputEvent::Type::Move:
            s.mouseX = e.x;
            s.mouseY = e.y;
            break;
        // A blocking step's frames (a fade) leave the script's events for the
        // next pump; a press still counts from the frame the script made it in.
        case InputEvent::Type::Press:
            changeButtons(s.buttons | e.button, e.frame);
            if (frame) s.quickButtons |= e.button;
            break;
        case InputEvent::Type::Release:
            changeButtons(s.buttons & ~e.button, e.frame);
            break;
        case InputEvent::Type::Key:
            s.keys[e.key] = e.down;
            if (frame && e.down) s.quickKeys[e.key] = true;
            break;
        case InputEvent::Type::Enter:
            s.entries.push_back({true, e.value, 0});
            break;
        case InputEvent::Type::EntryKeys:
            pushEntryKeys(s.entries, e.keys);
            break;
        case InputEvent::Type::Close:
            s.closed = true;
            break;
    }
}

// Blocking steps (fades, the number entry) present frames without the game's
// message pump; a scripted close that has fallen due still ends them at this
// present, as a closed window does in the SDL kit. The other due events wait
// for the next pump, as SDL's queue keeps them.
void noticeCloseRequest() {
    State& s = st();
    for (size_t i = s.nextEvent; i < s.script.size() && s.script[i].frame <= s.frames; ++i) {
        if (s.script[i].type == InputEvent::Type::Close) s.closed = true;
    }
}

void applyDueEvents(Pump pump) {
    State& s = st();
    while (s.nextEvent < s.script.size() && s.script[s.nextEvent].frame <= s.frames) {
        applyEvent(s.script[s.nextEvent++], pump);
    }
}

void emit(const char* event, int value, const std::string& text) {
    if (st().eventHook) st().eventHook(event, value, text);
}

}  // namespace

void setScript(std::vector<InputEvent> events) {
    st().script = std::move(events);
    st().nextEvent = 0;
}
void setFrameLimit(long long frames) {
    st().frameLimit = frames;
}
void setFrameHook(std::function<void()> hook) {
    st().frameHook = std::move(hook);
}
void setPresentHook(std::function<void()> hook) {
    st().presentHook = std::move(hook);
}
void setEventHook(std::function<void(const char*, int, const std::string&)> hook) {
    st().eventHook = std::move(hook);
}
void setMouse(int x, int y) {
    st().mouseX = x;
    st().mouseY = y;
}
void setButtons(int buttons) {
    changeButtons(buttons, st().frames);
}
void setKey(Key key, bool down) {
    st().keys[key] = down;
}
void queueEntry(int value) {
    st().entries.push_back({true, value, 0});
}
void queueEntryKeys(const std::string& keys) {
    pushEntryKeys(st().entries, keys);
}
void requestClose() {
    st().closed = true;
}

const std::vector<DrawCall>& frameDraws() {
    return st().draws;
}
const std::vector<DrawCall>& windowDraws() {
    const State& s = st();
    return s.presentedSinceClear || s.canvasShown ? s.draws : s.shownDraws;
}
void setWaitHook(std::function<void(int handle)> hook) {
    st().waitHook = std::move(hook);
}
std::string handlePath(int handle) {
    return valid(handle) ? st().handles[handle].path : "";
}
const std::vector<SoundCall>& soundCalls() {
    return st().sounds;
}
const std::vector<std::string>& messages() {
    return st().messages;
}

void resetAll() {
    st() = State{};
    forgetLoadedPictures();
}

}  // namespace headless

using headless::st;

void setWindowCaption(const char*) {}
void setWindowIcon(const char*) {}
void setWindowSettings(const WindowSettings& settings) {
    // As the SDL kit opens its window, on a display of unknown size.
    const WindowSize size = sensibleWindowSize(settings.width, settings.height, 0, 0);
    st().window = {settings.fullScreen, size.width, size.height};
}
WindowSettings windowSettings() {
    return st().window;
}

int initialise() {
    st().initialised = true;
    return 0;
}

const char* lastError() {
    return "";
}

void shutdown() {
    st().initialised = false;
    st().handles.clear();
    forgetLoadedPictures();
}

int processMessages() {
    auto& s = st();
    if (s.closed) return -1;
    s.quickButtons = 0;
    s.quickKeys.clear();
    if (s.frameHook) s.frameHook();
    headless::applyDueEvents(headless::Pump::Frame);
    netPoll();
    return s.closed ? -1 : 0;
}

bool windowClosed() {
    return st().closed;
}

namespace {
bool anyHeld(const std::map<Key, bool>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const auto& k) { return k.second; });
}
bool held(const std::map<Key, bool>& keys, Key key) {
    const auto found = keys.find(key);
    return found != keys.end() && found->second;
}
}  // namespace

bool keyDown(Key key) {
    return held(st().keys, key) || held(st().quickKeys, key);
}

void setHelpButtonCentre(int, int) {}

bool anyKeyDown() {
    return anyHeld(st().keys) || anyHeld(st().quickKeys);
}

void mousePosition(int& x, int& y) {
    x = st().mouseX;
    y = st().mouseY;
}

int mouseButtons() {
    return st().buttons | st().quickButtons;
}

std::vector<PointerEvent> takePointerEvents() {
    return std::exchange(st().pointer, {});
}

void messageBox(const char* text, const char*) {
    st().messages.emplace_back(text ? text : "");
    headless::emit("message", 0, text ? text : "");
}

bool addPrivateFont(const char* path) {
    return fontFileLooksValid(path);
}
bool removePrivateFont(const char*) {
    return true;
}
void setFontSize(int points) {
    st().fontSize = points > 0 ? points : 1;
}
int fontSize() {
    return st().fontSize;
}

void drawText(int x, int y, const char* text, Colour c) {
    if (text == nullptr || *text == '\0') return;  // nothing to show, as in the SDL kit
    headless::DrawCall call;
    call.kind = headless::DrawCall::Kind::Text;
    call.x = x;
    call.y = y;
    call.text = text;
    call.colour = c;
    headless::record(std::move(call));
}

void drawNumber(int x, int y, int value, Colour c) {
    drawText(x, y, std::to_string(value).c_str(), c);
}

void setEntryColours(const int[17]) {}

namespace headless {
namespace {

int digitsOf(long long value) {
    int digits = 1;
    for (long long v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
    return digits;
}

// Feeds the entry's answers to take until it says the entry ended; while none
// is due it keeps presenting frames. false when the window closed first (or
// nobody will ever answer: the run ends instead of hanging).
template <class Take>
bool awaitAnswers(Take take) {
    auto& s = st();
    for (;;) {
        if (s.closed) return false;
        applyDueEvents(Pump::Blocking);
        while (!s.entries.empty()) {
            const EntryAnswer answer = s.entries.front();
            s.entries.pop_front();
            if (take(answer)) return true;
        }
        const bool answerAhead = s.nextEvent < s.script.size();
        if (!answerAhead && !s.frameHook) {
            s.closed = true;
            return false;
        }
        present();
        if (s.frameHook) s.frameHook();
    }
}

// A typed key as the entry rules know it; false for a key they ignore.
bool entryKeyOf(char c, EntryKey& key) {
    if (c >= '0' && c <= '9')
        key = EntryKey::Digit;
    else if (c == '.')
        key = EntryKey::Dot;
    else if (c == '\b')
        key = EntryKey::Backspace;
    else if (c == '\n')
        key = EntryKey::Enter;
    else if (c == '\x1b')
        key = EntryKey::Cancel;
    else
        return false;
    return true;
}

bool typeAnswer(EntryField& field, const EntryAnswer& answer, EntryEnd& end) {
    EntryKey key = EntryKey::Enter;
    return entryKeyOf(answer.key, key) && applyEntryKey(field, key, answer.key, end);
}

}  // namespace
}  // namespace headless

int numberEntry(int, int, int maxValue, int minValue) {
    int value = minValue;
    EntryField field = openEntryField(EntryRules::Number, "", headless::digitsOf(maxValue));
    const auto take = [&](const headless::EntryAnswer& answer) {
        long long v = answer.value;
        if (!answer.whole) {
            EntryEnd end = EntryEnd::Enter;
            if (!headless::typeAnswer(field, answer, end)) return false;
            v = std::atoll(field.text.c_str());
            field.text.clear();  // out of range: the field empties and asks again
        }
        headless::emit("entry", static_cast<int>(v), "");
        if (v < minValue || v > maxValue) return false;
        value = static_cast<int>(v);
        return true;
    };
    return headless::awaitAnswers(take) ? value : minValue;
}

DigitEntry digitEntry(int, int, const std::string& offered, int maxDigits) {
    EntryField field = openEntryField(EntryRules::Digits, offered, maxDigits);
    DigitEntry result;
    const auto take = [&](const headless::EntryAnswer& answer) {
        if (answer.whole) {
            headless::emit("entry", answer.value, "");
            if (answer.value < 0 || headless::digitsOf(answer.value) > field.maxDigits)
                return false;
            result = {std::to_string(answer.value), EntryEnd::Enter};
            return true;
        }
        EntryEnd end = EntryEnd::Enter;
        if (!headless::typeAnswer(field, answer, end)) return false;
        result = {field.text, end};
        headless::emit("typed", static_cast<int>(end), field.text);
        return true;
    };
    if (!headless::awaitAnswers(take)) result = {field.text, EntryEnd::Closed};
    return result;
}

void clearScreen() {
    auto& s = st();
    // Swapped rather than copied: keeping the last frame costs nothing per frame.
    if (s.presentedSinceClear) s.draws.swap(s.shownDraws);
    s.presentedSinceClear = false;
    s.canvasShown = false;
    s.draws.clear();
}

void keepLastFrame(bool) {
    // Every presented frame's draws are kept anyway: they are only a list.
}

void showDrawn() {
    auto& s = st();
    if (s.presentedSinceClear) {  // the window shows the list, with what went over it
        s.presentedCount = s.draws.size();
        return;
    }
    s.shownDraws = s.draws;
    s.canvasShown = true;
}

bool holdLastFrame() {
    auto& s = st();
    // What was drawn since the picture went on show is dropped.
    if (s.presentedSinceClear) {
        s.draws.resize(s.presentedCount);
    } else {
        s.draws = s.shownDraws;
    }
    s.canvasShown = true;  // shown during the next blocking clip, with what goes over it
    return true;           // every presented frame's draws are kept
}

void present() {
    auto& s = st();
    ++s.frames;
    headless::noticeCloseRequest();
    s.presentedSinceClear = true;
    s.presentedCount = s.draws.size();
    netPoll();  // fades and the number entry present their own frames
    if (s.presentHook) s.presentHook();
    if (s.frameLimit >= 0 && s.frames >= s.frameLimit) s.closed = true;
}

long long presentedFrames() {
    return st().frames;
}

int loadImage(const char* path) {
    headless::Handle h;
    if (path == nullptr || !headless::readImageSize(path, h.width, h.height)) return -1;
    h.path = path;
    return headless::addHandle(std::move(h));
}

int loadImageCells(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* handles) {
    if (!cells::begin(count, columns, rows, cellW, cellH, handles)) return -1;
    int w = 0, h = 0;
    if (path == nullptr || !headless::readImageSize(path, w, h) ||
        !cells::fit(count, columns, cellW, cellH, w, h)) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        headless::Handle cell;
        cell.path = std::string(path) + "#" + std::to_string(i);
        cell.width = cellW;
        cell.height = cellH;
        handles[i] = headless::addHandle(std::move(cell));
    }
    return 0;
}

int imageSize(int handle, int& width, int& height) {
    if (!headless::valid(handle)) return -1;
    width = st().handles[handle].width;
    height = st().handles[handle].height;
    return 0;
}

void playAnimation(int) {}
// Pictures are never decoded here, so there is nothing to give back.
void releaseImage(int) {}
void prepareImage(int) {}
void releaseSound(int) {}
void prepareSound(int) {}

void drawImage(int x, int y, int handle, bool transparent) {
    if (!headless::valid(handle)) return;
    headless::record(
        headless::makeCall(headless::DrawCall::Kind::Image, handle, x, y, 0, 0, transparent));
}

void drawRotated(int cx, int cy, double scale, double angle, int handle, bool transparent,
                 bool mirrored) {
    if (!headless::valid(handle) || !headless::rotatedShows(st().handles[handle], scale, angle)) {
        return;
    }
    auto call =
        headless::makeCall(headless::DrawCall::Kind::Rotated, handle, cx, cy, 0, 0, transparent);
    call.scale = scale;
    call.angle = angle;
    call.mirrored = mirrored;
    headless::record(std::move(call));
}

void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    // An empty rectangle shows nothing in the SDL kit, yet it stays recorded:
    // the golden runs' frame digests were taken with it (battles draw them).
    if (!headless::valid(handle)) return;
    headless::record(headless::makeCall(headless::DrawCall::Kind::Stretched, handle, x1, y1, x2, y2,
                                        transparent));
}

void drawClipped(int x, int y, int sx, int sy, int w, int h, int handle, bool transparent,
                 bool mirrored) {
    if (!headless::valid(handle) ||
        !headless::clippedShows(st().handles[handle], x, y, sx, sy, w, h)) {
        return;
    }
    auto call = headless::makeCall(headless::DrawCall::Kind::Clipped, handle, x, y, x + w, y + h,
                                   transparent);
    call.sx = sx;
    call.sy = sy;
    call.mirrored = mirrored;
    headless::record(std::move(call));
}

void fillRect(int x1, int y1, int x2, int y2, Colour c, int alpha) {
    if (x2 <= x1 || y2 <= y1) return;
    headless::DrawCall call;
    call.kind = headless::DrawCall::Kind::Fill;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = c;
    call.alpha = std::clamp(alpha, 0, 255);
    headless::record(std::move(call));
}

void setBrightness(int r, int g, int b) {
    st().red = headless::channel(r);
    st().green = headless::channel(g);
    st().blue = headless::channel(b);
}

namespace headless {
int loadAudio(const char* path, AssetKind kind) {
    if (!fileExists(path, kind)) return -1;
    Handle h;
    h.path = path;
    h.sound = true;
    return addHandle(std::move(h));
}
}  // namespace headless

int loadSound(const char* path) {
    return headless::loadAudio(path, AssetKind::Sound);
}

int loadMusic(const char* path) {
    return headless::loadAudio(path, AssetKind::Music);
}

void setVolume(int, int) {}

void setWhileWaiting(void (*)()) {}

void playSound(int handle, PlayMode mode) {
    if (!headless::valid(handle)) return;
    auto& s = st();
    if (s.sounds.size() > 100000) s.sounds.clear();
    s.sounds.push_back({handle, mode});
    s.handles[handle].playing = mode == PlayMode::Loop;
    if (mode == PlayMode::Wait && s.waitHook) s.waitHook(handle);
}

void stopSound(int handle) {
    if (headless::valid(handle)) st().handles[handle].playing = false;
}

bool soundPlaying(int handle) {
    return headless::valid(handle) && st().handles[handle].playing;
}

int soundLength(int handle) {
    if (!headless::valid(handle) || !st().handles[handle].sound) return -1;
    headless::Handle& h = st().handles[handle];
    if (h.lengthMs == -2) h.lengthMs = clipLengthMs(h.path.c_str());
    return h.lengthMs;
}

// Counts as a machine with sound: the game behaves as for most players.
bool audioAvailable() {
    return true;
}

}  // namespace kit
