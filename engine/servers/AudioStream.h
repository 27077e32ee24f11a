#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Reads one playing of a long sound in blocks, from its first frame on.
class AudioStreamReader {
public:
    virtual ~AudioStreamReader() = default;
    /// Up to `frames` frames (interleaved samples) into `out`; fewer only at the end of the sound or on
    /// an error, which Error() then names.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    /// Back to the first frame (a loop or a restart). False, with Error() set, when that fails.
    virtual bool Rewind() = 0;
    /// Why reading stopped short of the end; empty while the sound reads well.
    virtual const std::string& Error() const = 0;
};

/// A sound that is read while it plays instead of being held whole in memory (music, ambience). Every
/// voice that plays it opens a reader of its own.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    /// A reader at the first frame; null, with the reason in `error`, when the sound cannot be opened.
    virtual std::unique_ptr<AudioStreamReader> Open(std::string& error) const = 0;
    /// What the sound is called in warnings (its content path).
    virtual const std::string& Name() const = 0;
};

}  // namespace engine
