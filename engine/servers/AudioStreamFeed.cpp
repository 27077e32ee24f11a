/*
 * Hands one voice its blocks of a streamed sound. Fill repeats ReadSome, which advances position_,
 * and rewinds the reader at the sound's end when looping. Failures go through Fail, which sets
 * ended_, so later Fill calls return 0 without touching the reader.
 */
#include "engine/servers/AudioStreamFeed.h"

#include <algorithm>

#include "engine/servers/AudioStream.h"

namespace engine {

AudioStreamFeed::AudioStreamFeed(std::shared_ptr<const AudioPcm> sound) : sound_(std::move(sound)) {
    std::string error;
    if (sound_->stream) reader_ = sound_->stream->Open(error);
    if (!reader_) Fail(error.empty() ? "nothing to read" : error);
    // A looping empty sound would otherwise rewind forever in Fill.
    if (sound_->Frames() == 0) ended_ = true;
}

void AudioStreamFeed::Fail(std::string reason) {
    ended_ = true;
    if (error_.empty()) error_ = std::move(reason);
}

std::string AudioStreamFeed::TakeError() {
    if (error_.empty() || errorTaken_) return {};
    errorTaken_ = true;
    return error_;
}

bool AudioStreamFeed::ReadSome(int16_t* out, size_t frames, size_t& got) {
    const size_t total = sound_->Frames();
    const size_t want = std::min(frames, total - position_);
    const size_t n = reader_->Read(out, want);
    got = n;
    position_ += n;
    // The request was already cut to the sound's end, so a short read is a failure even when the
    // reader names none.
    if (n == want) return true;
    const std::string& why = reader_->Error();
    Fail(!why.empty() ? why : "ends at frame " + std::to_string(position_) + " of " + std::to_string(total));
    return false;
}

size_t AudioStreamFeed::Fill(int16_t* out, size_t frames, bool loop) {
    size_t filled = 0;
    const auto channels = static_cast<size_t>(sound_->channels);
    while (!ended_ && filled < frames) {
        size_t got = 0;
        if (!ReadSome(out + filled * channels, frames - filled, got)) return filled + got;
        filled += got;
        // Looping 100 frames from 90 with a block of 30: reads 10, rewinds, then reads 20.
        if (position_ < sound_->Frames()) continue;
        if (!loop) {
            ended_ = true;
        } else if (!reader_->Rewind()) {
            Fail(reader_->Error().empty() ? "cannot be read again from its start" : reader_->Error());
        } else {
            position_ = 0;
        }
    }
    return filled;
}

}  // namespace engine
