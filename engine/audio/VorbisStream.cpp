/*
 * Plays Ogg Vorbis from disk through libvorbisfile over C file handles. Header opens the file just
 * long enough to take its format and length, while Open gives each reader its own handle and
 * position, so readers of one stream do not disturb each other. A reader keeps its first error:
 * from then on Read returns no frames and Rewind fails.
 */
#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/VorbisDecoder.h"

namespace engine {

namespace {
size_t ReadFile(void* out, size_t size, size_t count, void* file) {
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}
int SeekFile(void* file, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(offset), whence);
}
int CloseFile(void* file) {
    return std::fclose(static_cast<std::FILE*>(file));
}
long TellFile(void* file) {
    return std::ftell(static_cast<std::FILE*>(file));
}

// An open Ogg Vorbis file; closes itself.
class VorbisFile {
public:
    ~VorbisFile() {
        // ov_clear also closes the file through the CloseFile callback, so it must run only after
        // a successful open.
        if (open_) ov_clear(&file_);
    }
    /// False when the file is missing or not a Vorbis stream.
    bool Open(const std::filesystem::path& path) {
        std::FILE* f = std::fopen(path.string().c_str(), "rb");
        if (!f) return false;
        if (ov_open_callbacks(f, &file_, nullptr, 0, {&ReadFile, &SeekFile, &CloseFile, &TellFile}) != 0) {
            // When opening fails the library leaves the handle with the caller, so it is closed
            // here.
            std::fclose(f);
            return false;
        }
        open_ = true;
        return true;
    }
    OggVorbis_File* Get() { return &file_; }

private:
    OggVorbis_File file_{};
    bool open_ = false;
};

class VorbisReader : public AudioStreamReader {
public:
    /// False when the file cannot be opened as mono or stereo Vorbis.
    bool Open(const std::filesystem::path& path) {
        if (!file_.Open(path)) return false;
        const vorbis_info* info = ov_info(file_.Get(), -1);
        channels_ = info ? info->channels : 0;
        return channels_ == 1 || channels_ == 2;
    }

    // Returns fewer frames than asked at the end of the sound or at an error; Error tells the two
    // apart. For stereo a frame is 4 bytes: with 300 of 1000 frames read, room is 2800 bytes, and
    // a block of 1200 bytes brings got to 600.
    size_t Read(int16_t* out, size_t frames) override {
        size_t got = 0;
        const size_t frameBytes = 2 * static_cast<size_t>(channels_);
        while (got < frames && error_.empty()) {
            int section = 0;
            // ov_read takes its length as an int, so each request is capped at 65536 bytes, or
            // 16384 stereo frames. The outer loop collects the rest.
            const size_t room = std::min<size_t>((frames - got) * frameBytes, 1 << 16);
            // The last numeric arguments ask for little-endian, 16-bit, signed samples.
            long n = ov_read(file_.Get(), reinterpret_cast<char*>(out + got * channels_),
                             static_cast<int>(room), 0, 2, 1, &section);
            if (n == 0) break;
            if (n < 0) {
                error_ = (n == OV_HOLE ? "damaged after frame " : "cannot be read after frame ") +
                         std::to_string(read_ + got);
                break;
            }
            const vorbis_info* now = ov_info(file_.Get(), -1);
            // A chained stream can change format between links. The block just decoded is not
            // added to got, so samples in another channel layout are not counted as part of the
            // result.
            if (!now || now->channels != channels_) {
                error_ = "changes its channel count after frame " + std::to_string(read_ + got);
                break;
            }
            got += static_cast<size_t>(n) / frameBytes;
        }
        // Counts frames across calls since the last rewind, which lets error messages give a
        // position in the sound.
        read_ += got;
        return got;
    }

    bool Rewind() override {
        if (!error_.empty()) return false;
        if (ov_pcm_seek(file_.Get(), 0) != 0) {
            error_ = "cannot go back to its start";
            return false;
        }
        read_ = 0;
        return true;
    }

    const std::string& Error() const override { return error_; }

private:
    VorbisFile file_;
    int channels_ = 0;
    size_t read_ = 0;
    std::string error_;
};
}  // namespace

VorbisStream::VorbisStream(std::filesystem::path file, std::string name)
    : file_(std::move(file)), name_(std::move(name)) {}

std::optional<AudioPcm> VorbisStream::Header(const std::filesystem::path& file,
                                             std::span<const uint8_t> start, std::string& error) {
    VorbisFile vorbis;
    if (!vorbis.Open(file)) {
        error = "an Ogg stream of " + VorbisDecoder::OggCodec(start) + "; supported: Ogg Vorbis";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(vorbis.Get(), -1);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        error = (info ? std::to_string(info->channels) : std::string("no")) +
                " channels; supported: mono and stereo";
        return std::nullopt;
    }
    // The total counts samples per channel, which is the same as frames. A negative value is the
    // library's error result and must be caught before the cast to size_t.
    ogg_int64_t frames = ov_pcm_total(vorbis.Get(), -1);
    if (frames < 0) {
        error = "an Ogg Vorbis stream whose length cannot be read";
        return std::nullopt;
    }
    AudioPcm pcm;
    pcm.channels = info->channels;
    pcm.sampleRate = static_cast<int>(info->rate);
    // Only the count is filled in; samples stays empty.
    pcm.frames = static_cast<size_t>(frames);
    return pcm;
}

std::unique_ptr<AudioStreamReader> VorbisStream::Open(std::string& error) const {
    auto reader = std::make_unique<VorbisReader>();
    if (reader->Open(file_)) return reader;
    // The file is opened afresh for each reader, so this can fail even though Header succeeded
    // earlier.
    error = "cannot be opened again as mono or stereo Ogg Vorbis to play";
    return nullptr;
}

}  // namespace engine
