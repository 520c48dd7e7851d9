// A PNG's chunk structure checked without decoding it: every chunk inside the
// file with a matching CRC, IHDR first and IEND last. It is what the SDL kit
// can afford at load time (the pixels are decoded later, off the main
// thread), and it finds what real damage does to a file: flipped bits and
// files cut short.
#pragma once

#include <cstddef>

namespace kit::png {

bool chunksIntact(const unsigned char* data, std::size_t size);

}  // namespace kit::png
