// What both kits check of a picture file when it is loaded, so they take and
// refuse the same files: its size from the header alone, whether its pixels
// fit the decoding limits, and whether it is intact (a GIF decoded whole, as
// the animations are small; a PNG's chunks and their CRCs). The SDL kit
// decodes the pixels later, off the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/common/gif.h"

namespace kit {

// The most pixel memory one picture may decode to, four bytes a pixel: the
// same for a PNG as for a GIF's frames. The largest real picture (the ending
// roll) needs 20 MiB; a header claiming 40 000 x 40 000 would need 6 GB.
constexpr std::uint64_t kMaxPictureBytes = gif::kMaxDecodedBytes;

// The most every picture loaded since the kit started may decode to
// together (each file counted once at its full size, a strip as its whole
// grid, an animation as all its frames, every frame with gif::kFrameCost).
// The real assets need 56 MiB together; a data folder of replaced pictures
// each just under kMaxPictureBytes stops here, after fifteen.
constexpr std::uint64_t kMaxLoadedPictureBytes = 1024ull * 1024 * 1024;

// The width and height a PNG or GIF header gives; false for anything else.
bool pictureSize(const std::vector<unsigned char>& bytes, int& width, int& height);

// true when the file shows no damage a load can see. With stopped given, a
// GIF's check gives up (false) once it answers true.
bool pictureIntact(const std::vector<unsigned char>& bytes, bool (*stopped)() = nullptr);

// The load check both kits make: the header's size, within
// kMaxPictureBytes and within what is left of kMaxLoadedPictureBytes
// (checked before anything is decoded), then intact, and all its frames
// within what is left. A picture taken is counted against the budget.
// stopped, when given, is the kit's "the game is ending": a GIF's check then
// gives up and the picture is refused.
bool takePicture(const std::vector<unsigned char>& bytes, int& width, int& height,
                 bool (*stopped)() = nullptr);

// Decoded bytes of the pictures taken so far; the kits start again from zero
// when they shut down.
std::uint64_t loadedPictureBytes();
void forgetLoadedPictures();

}  // namespace kit
