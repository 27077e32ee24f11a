// Ogg Vorbis sound files.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/VorbisDecoder.h"

// Feeds the raw input to the format check and then to the decoder, ignoring what either returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::VorbisDecoder::Recognises({data, size});
    engine::VorbisDecoder::Decode({data, size}, error);
    return 0;
}
