// What a step of the game's rules wants said and noted, in order: the rules
// leave cues, and whoever shows the step plays them after it (sound/sound.h,
// playCues), so the rules themselves never wait for a clip.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct Cue {
    enum class What : std::uint8_t {
        Number,     // value read aloud (sayNumber)
        Value,      // a signed value: "minus" first when negative (speakValue)
        VoiceWait,  // voice clip value, waited for (playVoiceAndWait)
        Voice,      // voice clip value, in the background (playVoice)
        Effect,     // sound effect value
        HitPoints,  // the trace's `hp` line: numbers = player, opponent
        TurnStart,  // the trace's `turn` line: numbers = n, attacker (1 the
                    // player), player, opponent, hand, pile, then the cards
    };
    What what = What::VoiceWait;
    int value = 0;
    std::vector<int> numbers{};
};

struct Cues {
    std::vector<Cue> items;

    void number(int n) { items.push_back({Cue::What::Number, n}); }
    void value(int v) { items.push_back({Cue::What::Value, v}); }
    void voiceWait(int clip) { items.push_back({Cue::What::VoiceWait, clip}); }
    void voice(int clip) { items.push_back({Cue::What::Voice, clip}); }
    void effect(int id) { items.push_back({Cue::What::Effect, id}); }
    void note(Cue::What what, std::vector<int> numbers) {
        items.push_back({what, 0, std::move(numbers)});
    }
    bool empty() const { return items.empty(); }
};
