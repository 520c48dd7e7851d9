// The headless runner's script parser on arbitrary text: it either gives
// events a run can apply in order, or one short, printable reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "headless/options.h"
#include "headless/script.h"

using kit::headless::InputEvent;

namespace {

bool printable(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

void checkEvents(const std::vector<InputEvent>& events) {
    long long last = 0;
    for (const InputEvent& e : events) {
        // A click's release falls on the frame after the last one a line may name.
        fuzz::require(e.frame >= last && e.frame <= kMaxFrame + 1, "events out of frame order");
        last = e.frame;
        const bool pointer =
            e.type == InputEvent::Type::Press || e.type == InputEvent::Type::Release;
        if (pointer) {
            fuzz::require(e.button == kit::kMouseLeft || e.button == kit::kMouseRight,
                          "a press or release of no known button");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputEvent> events;
    std::string error;
    if (parseScript(text, events, error)) {
        fuzz::require(error.empty(), "a reason given for a script that parsed");
        checkEvents(events);
    } else {
        // The reason reaches a terminal: at most 80 characters of the line,
        // each escaped to four at most, plus the words around it.
        fuzz::require(!error.empty(), "a script refused without a reason");
        fuzz::require(printable(error), "a control character in the reason: " + error);
        fuzz::require(error.size() <= 80 * 4 + 64, "a reason too long for one line");
    }
    const std::string quoted = quoteScriptLine(text);
    fuzz::require(printable(quoted) && quoted.size() <= 80 * 4 + 3, "a quoted line unsafe to show");
    return 0;
}
