// How long a clip lasts, read from its file's header without decoding it, so
// a game without an audio device can still wait as long as the clip would play.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// The length in milliseconds of a WAV (PCM or any format with a byte rate) or
// Ogg Vorbis file; -1 when the file is neither or its header makes no sense.
int clipLengthMs(const char* path);
// The same for bytes already in memory (the whole file, or at least its
// header and, for Ogg, its last page).
int clipLengthMs(const std::uint8_t* data, std::size_t size);

}  // namespace kit
