// Small helpers shared by the tests.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

// Seeds the game's generator and names the seed in every failure of the scope.
#define NUMCARD_SEED(seed)            \
    ::kit::seedRandom(seed);          \
    SCOPED_TRACE("random seed " + std::to_string(seed))

namespace kit {
void seedRandom(std::uint32_t seed);
}

// A fresh, empty directory under the system temp folder.
std::string makeTempDir(const std::string& tag);
