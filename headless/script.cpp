/*
 * Turns the text of an input script into a list of timed input events for the headless kit.
 * loadScriptFile checks that the path is a regular file and reads it whole. parseScript then drops
 * a leading BOM and each line's comment, and hands every non-blank line to parseLine, which reads
 * the frame and verb and appends one to three events. A malformed line stops the whole script with
 * an error that quotes it through quoteScriptLine; otherwise the events are stably sorted by
 * frame.
 */
#include "headless/script.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless/options.h"

using kit::headless::InputEvent;

namespace {

// Accepts the word only when stoll consumed all of it and the value lies in [lo, hi]. For example,
// "12x" stops with used at 2 of 3 and fails, and a word that is not a number or does not fit
// throws and is caught.
bool readInt(std::istringstream& in, long long lo, long long hi, long long& out) {
    std::string word;
    if (!(in >> word)) return false;
    size_t used = 0;
    try {
        out = std::stoll(word, &used);
    } catch (...) {
        return false;
    }
    return used == word.size() && out >= lo && out <= hi;
}

bool readFrame(std::istringstream& in, long long& frame) {
    std::string word;
    return static_cast<bool>(in >> word) && parseFrameNumber(word, frame);
}

bool readButton(std::istringstream& in, int& button) {
    std::string word;
    if (!(in >> word)) return false;
    if (word == "left")
        button = kit::kMouseLeft;
    else if (word == "right")
        button = kit::kMouseRight;
    else
        return false;
    return true;
}

// The limit applies to TEXT as written; the newline that "entry" appends comes after the check, so
// its keys may reach 65 characters.
constexpr std::size_t kMaxEntryText = 64;

// The entry's keys that have a line of their own.
const char* entryKeyVerb(const std::string& verb) {
    if (verb == "entry-enter") return "\n";
    if (verb == "entry-back") return "\b";
    if (verb == "entry-cancel") return "\x1b";
    return nullptr;
}

// One line, without its comment. false when malformed.
bool parseLine(const std::string& line, std::vector<InputEvent>& out) {
    std::istringstream in(line);
    long long frame = 0;
    if (!readFrame(in, frame)) return false;
    std::string verb;
    if (!(in >> verb)) return false;
    InputEvent e;
    e.frame = frame;
    long long x = 0, y = 0;
    // Bounding coordinates to plus or minus 100000 keeps the casts to int below exact.
    constexpr long long kCoord = 100000;
    if (verb == "move") {
        if (!readInt(in, -kCoord, kCoord, x) || !readInt(in, -kCoord, kCoord, y)) return false;
        e.type = InputEvent::Type::Move;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        out.push_back(e);
    } else if (verb == "press" || verb == "release") {
        if (!readButton(in, e.button)) return false;
        e.type = verb == "press" ? InputEvent::Type::Press : InputEvent::Type::Release;
        out.push_back(e);
    } else if (verb == "click") {
        if (!readButton(in, e.button)) return false;
        if (!readInt(in, -kCoord, kCoord, x) || !readInt(in, -kCoord, kCoord, y)) return false;
        InputEvent move = e;
        move.type = InputEvent::Type::Move;
        move.x = static_cast<int>(x);
        move.y = static_cast<int>(y);
        InputEvent press = e;
        press.type = InputEvent::Type::Press;
        InputEvent release = e;
        release.type = InputEvent::Type::Release;
        // The stable sort keeps written order within a frame, so "5 click left 10 20" followed by
        // "6 move 0 0" gives a release at frame 6 that still precedes that move.
        release.frame = frame + 1;
        out.push_back(move);
        out.push_back(press);
        out.push_back(release);
    } else if (verb == "key") {
        std::string key, state;
        if (!(in >> key >> state)) return false;
        if (key == "escape")
            e.key = kit::Key::Escape;
        else if (key == "space")
            e.key = kit::Key::Space;
        else if (key == "f1")
            e.key = kit::Key::F1;
        else if (key == "m")
            e.key = kit::Key::M;
        else if (key == "c")
            e.key = kit::Key::C;
        else
            return false;
        if (state != "down" && state != "up") return false;
        e.type = InputEvent::Type::Key;
        e.down = state == "down";
        out.push_back(e);
    } else if (verb == "enter") {
        long long value = 0;
        // The bounds lie within int, so the cast below keeps the value unchanged.
        if (!readInt(in, -2147483647LL, 2147483647LL, value)) return false;
        e.type = InputEvent::Type::Enter;
        e.value = static_cast<int>(value);
        out.push_back(e);
    } else if (verb == "entry" || verb == "entry-type") {
        // What the player types into the entries: digits and dots.
        std::string text;
        if (!(in >> text) || text.size() > kMaxEntryText ||
            text.find_first_not_of("0123456789.") != std::string::npos) {
            return false;
        }
        e.type = InputEvent::Type::EntryKeys;
        // "entry 12.5" yields the keys "12.5\n", while "entry-type 12.5" yields "12.5" alone.
        e.keys = verb == "entry" ? text + "\n" : text;
        out.push_back(e);
    } else if (const char* key = entryKeyVerb(verb)) {
        e.type = InputEvent::Type::EntryKeys;
        e.keys = key;
        out.push_back(e);
    } else if (verb == "close") {
        e.type = InputEvent::Type::Close;
        out.push_back(e);
    } else {
        return false;
    }
    // Anything left after the verb's operands makes the line malformed: "7 close now" fails
    // because "now" is read here.
    std::string extra;
    return !(in >> extra);
}

}  // namespace

std::string quoteScriptLine(const std::string& line) {
    constexpr std::size_t kShown = 80;
    // Cuts at 80 bytes; the loop below then steps back over continuation bytes (10xxxxxx) so the
    // cut lands on a character's first byte.
    std::size_t cut = std::min(line.size(), kShown);
    // Not through the middle of a UTF-8 character.
    while (cut > 0 && cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    std::string shown;
    for (std::size_t i = 0; i < cut; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Control bytes and DEL become \xNN; escaped holds the backslash, the x, two hex digits
        // and the terminator. Bytes from 0x80 up pass through unchanged.
        if (c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += line[i];
        }
    }
    if (cut < line.size()) shown += "...";
    return shown;
}

bool parseScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    events.clear();
    // A BOM some editors put at the start is not part of the first line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // rfind with position 0 only matches at the start, so it tests for a prefix.
    std::istringstream lines(text.rfind(kBom, 0) == 0 ? text.substr(kBom.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A '#' anywhere cuts the rest of the line, so an event line may carry a trailing comment.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // Blank and comment-only lines are skipped but still counted, so the error's line number
        // matches the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!parseLine(line, events)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            error = "script line " + std::to_string(number) + " is malformed: '" +
                    quoteScriptLine(line) + "'";
            return false;
        }
    }
    // Events apply in frame order; lines of one frame keep their written order.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<InputEvent>& events, std::string& error) {
    // A directory reads as empty and a FIFO could block: only a plain file is a script.
    std::error_code ec;
    // The error_code overload makes a missing path return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "script '" + path + "' is not a regular file";
        return false;
    }
    // Binary mode leaves any CR in each line, and parseLine's stream extraction treats it as
    // whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), events, error);
}
