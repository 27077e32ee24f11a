// WAV sound files.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/WavDecoder.h"

// Passes the same raw bytes to the format check and the decoder, ignoring both results.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::WavDecoder::Recognises({data, size});
    engine::WavDecoder::Decode({data, size}, error);
    return 0;
}
