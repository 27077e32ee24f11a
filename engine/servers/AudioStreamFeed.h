#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/servers/AudioServer.h"
#include "engine/servers/AudioStream.h"

namespace engine {

/// One voice's way through a streamed sound: hands out the next block, goes on across the end when the
/// voice loops, and knows which frame of the sound each block starts at. A sound that cannot be read to
/// its end (a damaged or cut-off file) ends the feed where the damage starts, and the reason is handed
/// out once.
class AudioStreamFeed {
public:
    explicit AudioStreamFeed(std::shared_ptr<const AudioPcm> sound);

    /// Writes up to `frames` frames into `out` and returns how many; 0 once the sound has ended (or
    /// failed). A looping feed wraps to the first frame inside one block.
    size_t Fill(int16_t* out, size_t frames, bool loop);
    /// The frame of the sound that the next block starts at.
    size_t Position() const { return position_; }
    /// True once no more frames come (the end without a loop, or a failure).
    bool Ended() const { return ended_; }
    /// The failure's reason the first time it is asked for after one; empty otherwise.
    std::string TakeError();
    int Channels() const { return sound_->channels; }
    const AudioPcm& Sound() const { return *sound_; }

private:
    void Fail(std::string reason);
    /// Reads up to `frames` frames before the sound's end; false on a failure.
    bool ReadSome(int16_t* out, size_t frames, size_t& got);

    std::shared_ptr<const AudioPcm> sound_;
    std::unique_ptr<AudioStreamReader> reader_;
    size_t position_ = 0;
    bool ended_ = false;
    std::string error_;
    bool errorTaken_ = false;
};

}  // namespace engine
