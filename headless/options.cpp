/*
 * Turns the command line into HeadlessOptions and checks that a run can end by itself.
 * parseHeadlessOptions walks argv once, taking each option's value through its value and integer
 * helpers, which advance the index and set the one-line error. Plain numbers go through
 * parseInteger, --frames through parseFrameNumber and --net host through parseDottedAddress. main
 * calls missingEndCondition only after a parse succeeds, and that function reads the script itself
 * to look for a close or an Escape press.
 */
#include "headless/options.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/asset_ids.h"
#include "headless/script.h"
#include "kit/platform/platform.h"

namespace {

// Succeeds only when from_chars consumes the whole text and the result lies in lo..hi. An empty
// text, trailing characters, a leading plus or space, or a value past long long's range all fail.
// A leading minus is accepted by from_chars, so a negative value fails only through lo.
bool parseInteger(const char* text, long long lo, long long hi, long long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

}  // namespace

const char* headlessUsage() {
    return "usage: numcard-headless [options]\n"
           "  --data DIR            the asset directory (default: the built asset kit)\n"
           "  --seed N              the random seed (default 1)\n"
           "  --frames N            end after N frames\n"
           "  --games N             end after N finished games\n"
           "  --script FILE         scripted input, one event a line\n"
           "  --bot random|player   a bot plays\n"
           "  --opponent 1..6       the computer opponent the player bot picks\n"
           "  --net host ADDRESS | --net guest\n"
           "                        the player bot plays another run through the lobby\n"
           "  --port P              the network port (default 3000)\n"
           "  --hotseat             the player bot plays both players at one screen\n"
           "  --trace FILE|-        the JSON-lines trace\n"
           "  --draw-digest FILE    a digest of every frame whose drawing changed\n"
           "  --check               check the game's invariants every frame\n"
           "  --settings FILE       keep the player's settings in FILE (default: none are\n"
           "                        read or written)\n"
           "  --help                this text\n"
           "A run needs an end: --frames, --games, or close or Escape in its script\n"
           "(SIGINT and SIGTERM end any run).\n";
}

std::string missingEndCondition(const HeadlessOptions& o) {
    // Either limit ends the run by itself, so the script is not read at all.
    if (o.frames >= 0 || o.games >= 0) return "";
    if (!o.scriptPath.empty()) {
        std::vector<kit::headless::InputEvent> script;
        std::string error;
        // An unreadable script is not called endless here; runHeadless loads it again and reports
        // the error as a usage failure.
        if (!loadScriptFile(o.scriptPath, script, error)) return "";
        for (const auto& e : script) {
            using Type = kit::headless::InputEvent::Type;
            // Only an Escape press counts, not its release.
            if (e.type == Type::Close ||
                (e.type == Type::Key && e.key == kit::Key::Escape && e.down))
                return "";
        }
    }
    return "the run would never end: give --frames, --games, or close in the script";
}

bool parseFrameNumber(const std::string& text, long long& frame) {
    // More digits than kMaxFrame has could overflow before the range check.
    if (text.empty() || text.size() > 16) return false;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxFrame) return false;
    frame = value;
    return true;
}

std::optional<kit::NetAddress> parseDottedAddress(const std::string& text) {
    kit::NetAddress address{};
    std::size_t at = 0;
    // Each pass reads one octet starting at at; a dot is required before every octet but the
    // first.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '.') return std::nullopt;
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && end - at < 4 && text[end] >= '0' && text[end] <= '9') ++end;
        const std::size_t digits = end - at;
        // "010" would read as octal elsewhere: refuse it rather than guess.
        if (digits == 0 || digits > 3 || (digits > 1 && text[at] == '0')) return std::nullopt;
        // stoi cannot fail here, since the substring holds one to three decimal digits.
        const int value = std::stoi(text.substr(at, digits));
        if (value > 255) return std::nullopt;
        address[i] = static_cast<std::uint8_t>(value);
        at = end;
    }
    // Text after the fourth octet, as in "1.2.3.4.5", leaves at short of the end and is refused.
    if (at != text.size()) return std::nullopt;
    return address;
}

// Options are taken left to right. A repeated option overwrites the earlier value, and --help does
// not stop the scan, so a later bad option still fails the whole parse.
std::optional<HeadlessOptions> parseHeadlessOptions(int argc, char** argv, std::string& error) {
    HeadlessOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as this option's value and moves i past it; at the end of argv
        // it sets the error and returns null.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // Fetches the value, then range-checks it with parseInteger, quoting the bad text in the
        // error.
        auto integer = [&](const char* what, long long lo, long long hi, long long& out) {
            const char* v = value(what);
            if (v == nullptr) return false;
            if (!parseInteger(v, lo, hi, out)) {
                error = arg + " takes " + what + ", not '" + v + "'";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (arg == "--data") {
            const char* v = value("a directory");
            if (v == nullptr) return std::nullopt;
            if (*v == '\0') {
                error = "--data takes a directory, not ''";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (arg == "--seed") {
            // The full uint32 range is checked as long long before the narrowing cast.
            if (!integer("a number 0..4294967295", 0, 4294967295LL, n)) return std::nullopt;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--frames") {
            const char* v = value("a number of frames");
            if (v == nullptr) return std::nullopt;
            // --frames follows the script's frame rule rather than parseInteger, so a sign, spaces
            // or a value above kMaxFrame are refused.
            if (!parseFrameNumber(v, o.frames)) {
                error =
                    std::string("--frames takes a number of frames (digits only), not '") + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            const char* v = value("a file");
            if (v == nullptr) return std::nullopt;
            o.scriptPath = v;
        } else if (arg == "--trace") {
            const char* v = value("a file or -");
            if (v == nullptr) return std::nullopt;
            o.tracePath = v;
        } else if (arg == "--settings") {
            const char* v = value("a file");
            if (v == nullptr) return std::nullopt;
            std::error_code ec;
            // The run changes into its data directory, so a relative name is taken now.
            o.settingsPath = platform::utf8FromPath(std::filesystem::absolute(v, ec));
            // The empty name and the conversion error are checked after absolute runs; on failure
            // the whole of o is dropped, the stored path with it.
            if (*v == '\0' || ec) {
                error = std::string("--settings takes a file, not '") + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--draw-digest") {
            const char* v = value("a file");
            if (v == nullptr) return std::nullopt;
            o.drawDigestPath = v;
        } else if (arg == "--bot") {
            const char* v = value("random or player");
            if (v == nullptr) return std::nullopt;
            o.bot = v;
            if (o.bot != "random" && o.bot != "player") {
                error = "--bot takes random or player, not '" + o.bot + "'";
                return std::nullopt;
            }
        } else if (arg == "--opponent") {
            if (!integer("a type 1..6", OpponentPlain, OpponentDeft, n)) return std::nullopt;
            o.opponent = static_cast<int>(n);
        } else if (arg == "--games") {
            // The upper bound keeps the count within int for the cast.
            if (!integer("a number of games >= 1", 1, 1LL << 30, n)) return std::nullopt;
            o.games = static_cast<int>(n);
        } else if (arg == "--net") {
            const char* v = value("host ADDRESS or guest");
            if (v == nullptr) return std::nullopt;
            o.netMode = v;
            // host consumes one more argument, the address the bot types; guest takes none.
            if (o.netMode == "host") {
                const char* address = value("an address after host");
                if (address == nullptr) return std::nullopt;
                const auto parsed = parseDottedAddress(address);
                if (!parsed) {
                    error = std::string("--net host takes a dotted IPv4 address, not '") + address +
                            "'";
                    return std::nullopt;
                }
                o.hostAddress = *parsed;
            } else if (o.netMode != "guest") {
                error = "--net takes host ADDRESS or guest, not '" + o.netMode + "'";
                return std::nullopt;
            }
        } else if (arg == "--port") {
            if (!integer("a port 1..65535", 1, 65535, n)) return std::nullopt;
            o.port = static_cast<int>(n);
        } else if (arg == "--hotseat") {
            o.hotseat = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--help") {
            o.help = true;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the two flags conflict in either order.
    if (o.hotseat && !o.netMode.empty()) {
        error = "--hotseat and --net are two ways to play two players: take one";
        return std::nullopt;
    }
    return o;
}
