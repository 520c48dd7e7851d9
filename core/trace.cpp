/*
 * Turns trace events into one-line JSON objects for a single process-wide sink: setTraceSink
 * installs or clears it, traceEnabled tells whether one is set, and traceEvent builds nothing
 * while none is. Each line starts with the presented frame count and the event's name, then every
 * field in the order given.
 */
#include "core/trace.h"

#include "kit/kit.h"

namespace {
TraceSink gSink;

void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through
                }
        }
    }
    out += '"';
}
}  // namespace

void setTraceSink(TraceSink sink) {
    gSink = std::move(sink);
}

bool traceEnabled() {
    return static_cast<bool>(gSink);
}

void traceEvent(const char* event, std::initializer_list<TraceField> fields) {
    if (!gSink) return;
    std::string line = "{\"f\":" + std::to_string(kit::presentedFrames()) + ",\"e\":";
    appendEscaped(line, event);
    for (const TraceField& field : fields) {
        line += ',';
        appendEscaped(line, field.key);
        line += ':';
        switch (field.type) {
            case TraceField::Type::Int:
                line += std::to_string(field.number);
                break;
            case TraceField::Type::Bool:
                // TraceField stores a bool as 0 or 1 in number, written here as a JSON literal.
                line += field.number ? "true" : "false";
                break;
            case TraceField::Type::Text:
                appendEscaped(line, field.text);
                break;
            case TraceField::Type::Ints:
                line += '[';
                // A comma goes only between elements, so an empty list gives [].
                for (size_t i = 0; i < field.numbers.size(); ++i) {
                    if (i) line += ',';
                    line += std::to_string(field.numbers[i]);
                }
                line += ']';
                break;
        }
    }
    line += '}';
    gSink(line);
}
