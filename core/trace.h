// The game's event trace. Silent in the real game; the headless runner
// installs a sink that writes one JSON object per line.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct TraceField {
    enum class Type { Int, Text, Ints, Bool };
    TraceField(const char* k, int v) : key(k), type(Type::Int), number(v) {}
    TraceField(const char* k, long long v) : key(k), type(Type::Int), number(v) {}
    TraceField(const char* k, bool v) : key(k), type(Type::Bool), number(v ? 1 : 0) {}
    TraceField(const char* k, const char* v) : key(k), type(Type::Text), text(v) {}
    TraceField(const char* k, std::string v) : key(k), type(Type::Text), text(std::move(v)) {}
    TraceField(const char* k, std::vector<int> v)
        : key(k), type(Type::Ints), numbers(std::move(v)) {}
    const char* key;
    Type type;
    long long number = 0;
    std::string text;
    std::vector<int> numbers;
};

using TraceSink = std::function<void(const std::string& jsonLine)>;
void setTraceSink(TraceSink sink);
bool traceEnabled();
// Emits {"f":frame,"e":event,...fields}.
void traceEvent(const char* event, std::initializer_list<TraceField> fields = {});
