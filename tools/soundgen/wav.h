#pragma once
// Writes 16-bit PCM WAV files.
#include <string>

#include "dsp.h"

namespace soundgen {

// Samples in [-1, 1] are rounded to 16 bits (clamped, though our sounds are normalised
// below full scale). Returns false when the file cannot be written.
bool write_wav(const std::string& file, int sample_rate, const Buffer& mono);
bool write_wav(const std::string& file, int sample_rate, const Buffer& left, const Buffer& right);

}  // namespace soundgen
