/*
 * Applies the typing rules of a modal entry field one key at a time. openEntryField builds a field
 * pre-filled with up to maxDigits of the offered digits and marked as offered, so the first typed
 * digit replaces them. applyEntryKey then edits the text, and its return value tells whether the
 * key ends the entry. Digits fields end on every non-digit key; Number fields end only on Enter
 * with some text.
 */
#include "kit/common/entry.h"

#include <algorithm>

namespace kit {

const char* entryEndName(EntryEnd end) {
    switch (end) {
        case EntryEnd::Enter:
            return "enter";
        case EntryEnd::Dot:
            return "dot";
        case EntryEnd::BackOnEmpty:
            return "back";
        case EntryEnd::Cancel:
            return "cancel";
        case EntryEnd::Closed:
            break;
    }
    return "closed";
}

EntryField openEntryField(EntryRules rules, const std::string& offered, int maxDigits) {
    EntryField field;
    field.rules = rules;
    // A maxDigits below 1 becomes 1. For example, openEntryField(Number, "a42", 1) gives the text
    // "4", marked as offered.
    field.maxDigits = std::max(maxDigits, 1);
    for (char c : offered) {
        if (c >= '0' && c <= '9' && static_cast<int>(field.text.size()) < field.maxDigits)
            field.text.push_back(c);
    }
    field.offered = !field.text.empty();
    return field;
}

bool applyEntryKey(EntryField& field, EntryKey key, char digit, EntryEnd& end) {
    const bool digits = field.rules == EntryRules::Digits;
    switch (key) {
        case EntryKey::Digit:
            if (digit < '0' || digit > '9') return false;
            // With "42" offered, typing 7 gives "7". A digit beyond maxDigits is dropped while the
            // field stays open.
            if (field.offered) field.text.clear();
            field.offered = false;
            if (static_cast<int>(field.text.size()) < field.maxDigits) field.text.push_back(digit);
            return false;
        case EntryKey::Backspace:
            field.offered = false;
            if (!field.text.empty()) {
                field.text.pop_back();
                return false;
            }
            end = EntryEnd::BackOnEmpty;
            // end is set even when a Number field returns false, so callers must read end only
            // after a true result.
            return digits;
        case EntryKey::Enter:
            end = EntryEnd::Enter;
            // Enter on an empty Number field sets end but returns false, so the entry goes on.
            return digits || !field.text.empty();
        case EntryKey::Dot:
            end = EntryEnd::Dot;
            return digits;
        case EntryKey::Cancel:
            end = EntryEnd::Cancel;
            return digits;
    }
    return false;
}

}  // namespace kit
