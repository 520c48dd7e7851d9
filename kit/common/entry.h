// The typing rules of the modal entries, shared by both kits: each kit turns
// its input into these keys and the field answers the same way in both.
#pragma once

#include <string>

#include "kit/kit.h"

namespace kit {

// A key as the entries know it. Digit and Dot come from typed text (any
// keyboard layout); Cancel is a right click or Escape.
enum class EntryKey { Digit, Dot, Backspace, Enter, Cancel };

// What the rules of a field allow.
enum class EntryRules {
    Number,  // numberEntry: only Enter on some digits ends it
    Digits,  // digitEntry: every key of EntryEnd ends it
};

struct EntryField {
    EntryRules rules = EntryRules::Digits;
    int maxDigits = 1;
    std::string text;
    // The text was offered, not typed: the first digit replaces it.
    bool offered = false;
};

// A field starting with the digits of offered (at most maxDigits of them).
EntryField openEntryField(EntryRules rules, const std::string& offered, int maxDigits);

// Applies one key (digit: '0'..'9' for EntryKey::Digit). true once the key
// ends the entry, with end set; the caller of a Number field then checks the
// value and empties the field to ask again.
bool applyEntryKey(EntryField& field, EntryKey key, char digit, EntryEnd& end);

}  // namespace kit
