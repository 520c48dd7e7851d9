// What both kits check of a picture file when it is loaded, so they take and
// refuse the same files: its size from the header alone, and whether it is
// intact (a GIF decoded whole, as the animations are small; a PNG's chunks and
// their CRCs). The SDL kit decodes the pixels later, off the main thread.
#pragma once

#include <vector>

namespace kit {

// The width and height a PNG or GIF header gives; false for anything else.
bool pictureSize(const std::vector<unsigned char>& bytes, int& width, int& height);

// true when the file shows no damage a load can see.
bool pictureIntact(const std::vector<unsigned char>& bytes);

}  // namespace kit
