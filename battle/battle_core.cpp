/*
 * Converts between the two operator numberings: card codes 90..93 and operator indices. Either
 * direction gives -1 for any value outside its four, so callers reject a negative result.
 */
#include "battle/battle_core.h"

int operatorIndexForCode(int code) {
    switch (code) {
        case kCodePlus:
            return kOpPlus;
        // kCodeMinus (91) maps to index 2, not 1, because the indices put times second.
        case kCodeMinus:
            return kOpMinus;
        case kCodeTimes:
            return kOpTimes;
        case kCodeDivide:
            return kOpDivide;
        default:
            return -1;
    }
}

int operatorCodeForIndex(int index) {
    switch (index) {
        case kOpPlus:
            return kCodePlus;
        case kOpMinus:
            return kCodeMinus;
        case kOpTimes:
            return kCodeTimes;
        case kOpDivide:
            return kCodeDivide;
        default:
            return -1;
    }
}
