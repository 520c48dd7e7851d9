#include "headless/script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using kit::headless::InputEvent;

namespace {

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

// One line, without its comment. false when malformed.
bool parseLine(const std::string& line, std::vector<InputEvent>& out) {
    std::istringstream in(line);
    long long frame = 0;
    if (!readInt(in, 0, 1LL << 50, frame)) return false;
    std::string verb;
    if (!(in >> verb)) return false;
    InputEvent e;
    e.frame = frame;
    long long x = 0, y = 0;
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
        else
            return false;
        if (state != "down" && state != "up") return false;
        e.type = InputEvent::Type::Key;
        e.down = state == "down";
        out.push_back(e);
    } else if (verb == "enter") {
        long long value = 0;
        if (!readInt(in, -2147483647LL, 2147483647LL, value)) return false;
        e.type = InputEvent::Type::Enter;
        e.value = static_cast<int>(value);
        out.push_back(e);
    } else if (verb == "close") {
        e.type = InputEvent::Type::Close;
        out.push_back(e);
    } else {
        return false;
    }
    std::string extra;
    return !(in >> extra);
}

}  // namespace

bool parseScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!parseLine(line, events)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            error = "script line " + std::to_string(number) + " is malformed: '" + line + "'";
            return false;
        }
    }
    // Events apply in frame order; lines of one frame keep their written order.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<InputEvent>& events, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), events, error);
}
