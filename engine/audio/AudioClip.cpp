/*
 * Turns sound files into clips and keeps them by content path. Loading reads the file's first
 * bytes, picks the decoder by signature and builds a clip whose AudioPcm carries format and length
 * but no samples. An Ogg clip then gets a stream object, while a WAVE clip gets a whole decode
 * queued if the current server is audible. Pcm later swaps the finished decode in for the header,
 * which is why const accessors write to mutable members.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/VorbisStream.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"

namespace engine {

namespace {
// Enough for a WAVE file's chunks before its samples and an Ogg stream's first page.
constexpr size_t kHeaderBytes = 4096;

// Loaded clips live as long as the application; a failed path is remembered as null so it warns once.
struct ClipCache {
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
};
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    return EngineContext::Current().Get<ClipCache>().clips;
}

// A file shorter than the limit still succeeds: reading past the end sets the stream's eof and
// fail bits but not bad, and the buffer is cut to what arrived. A 44-byte file read with a limit
// of 4096 gives 44 bytes and true.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t limit = SIZE_MAX) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (limit == SIZE_MAX) {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        out.resize(limit);
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(limit));
        out.resize(static_cast<size_t>(in.gcount()));
    }
    return !in.bad();
}

// The whole sound of a file; null with a warning when it no longer decodes.
std::shared_ptr<const AudioPcm> DecodeFile(const std::filesystem::path& file, const std::string& name) {
    std::vector<uint8_t> bytes;
    // This reason stands when the read fails, since Decode is then not reached to set another.
    std::string error = "cannot be read";
    std::unique_ptr<AudioClip> clip;
    if (ReadFile(file, bytes)) clip = AudioClip::Decode(name, bytes, error);
    // The temporary clip has neither a file path nor a pending decode, so Pcm returns its samples
    // directly and does not come back here. The returned shared pointer keeps them alive after the
    // clip is gone.
    if (clip) return clip->Pcm();
    Log::Warning("[AudioClip] " + name + ": " + error);
    return nullptr;
}
}  // namespace

AudioClip::AudioClip(std::string name, AudioPcm pcm)
    : Asset(), pcm_(std::make_shared<const AudioPcm>(std::move(pcm))) {
    SetName(std::move(name));
}

std::filesystem::path AudioClip::ContentRoot() {
    return ContentFolder::Path();
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes,
                                             std::string& error) {
    std::optional<AudioPcm> pcm;
    if (WavDecoder::Recognises(bytes))
        pcm = WavDecoder::Decode(bytes, error);
    else if (VorbisDecoder::Recognises(bytes))
        pcm = VorbisDecoder::Decode(bytes, error);
    else
        error = "neither a WAVE file nor an Ogg stream; supported: WAVE (.wav) and Ogg Vorbis (.ogg, .oga)";
    if (!pcm) return nullptr;
    return std::make_unique<AudioClip>(std::move(name), std::move(*pcm));
}

std::unique_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file, const std::string& contentPath,
                                           std::string& error) {
    std::vector<uint8_t> start;
    std::error_code failed;
    // The whole file's size is needed beside the first bytes, because the WAVE header check limits
    // the data chunk to the file's real end and not to the part read.
    const auto fileSize = static_cast<size_t>(std::filesystem::file_size(file, failed));
    if (failed || !ReadFile(file, start, kHeaderBytes)) {
        error = "cannot be read";
        return nullptr;
    }
    std::optional<AudioPcm> header;
    const bool vorbis = VorbisDecoder::Recognises(start);
    if (vorbis)
        header = VorbisStream::Header(file, start, error);
    else if (WavDecoder::Recognises(start))
        header = WavDecoder::Header(start, fileSize, error);
    else
        error = "neither a WAVE file nor an Ogg stream; supported: WAVE (.wav) and Ogg Vorbis (.ogg, .oga)";
    if (!header) return nullptr;
    // With a stream attached, HoldsOnlyTheHeader is false, so Pcm does not decode the file whole.
    if (vorbis) header->stream = std::make_shared<VorbisStream>(file, contentPath);

    auto clip =
        std::make_unique<AudioClip>(std::filesystem::path(contentPath).stem().string(), std::move(*header));
    clip->file_ = file;
    clip->SetContentPath(contentPath);
    // The task captures copies of the path and name, not the clip, so it can still run after the
    // clip is destroyed.
    if (!vorbis && AudioEngine::Server().IsAudible())
        clip->pending_ = ClipLoader::Run([file, contentPath] { return DecodeFile(file, contentPath); });
    return clip;
}

AudioClip* AudioClip::Load(const std::string& contentPath) {
    auto& cache = Cache();
    // A remembered null is returned here too, so a failed path is not tried again until UnloadAll.
    if (auto it = cache.find(contentPath); it != cache.end()) return it->second.get();

    std::unique_ptr<AudioClip> clip;
    std::string error;
    std::filesystem::path file = ContentFolder::Resolve(contentPath, error);
    if (file.empty())
        error += " is refused";
    else
        clip = Open(file, contentPath, error);
    if (!clip) Log::Warning("[AudioClip] " + contentPath + ": " + error);
    return cache.emplace(contentPath, std::move(clip)).first->second.get();
}

bool AudioClip::HoldsOnlyTheHeader() const {
    // A sound of zero frames is complete as it is, so it does not count as a bare header.
    return !pcm_->stream && pcm_->samples.empty() && pcm_->frames > 0 && !file_.empty() && !decodeFailed_;
}

const std::shared_ptr<const AudioPcm>& AudioClip::Pcm() const {
    if (pending_.valid()) {
        // Blocks until the loader has finished this decode. Clearing pending_ afterwards sends
        // later calls straight to the checks below.
        std::shared_ptr<const AudioPcm> whole = pending_.get();
        pending_ = {};
        if (whole)
            pcm_ = std::move(whole);
        else
            decodeFailed_ = true;
    } else if (HoldsOnlyTheHeader() && AudioEngine::Server().IsAudible()) {
        // Loaded before a server that plays was installed.
        if (auto whole = DecodeFile(file_, ContentPath()))
            pcm_ = std::move(whole);
        else
            decodeFailed_ = true;
    }
    return pcm_;
}

const AudioPcm& AudioClip::Decoded() const {
    // Settling the queued decode first lets its samples be used, where going on would decode the
    // file a second time.
    if (pending_.valid()) Pcm();
    if (!pcm_->samples.empty() || file_.empty()) return *pcm_;
    if (!decoded_) {
        decoded_ = DecodeFile(file_, ContentPath());
        // An empty sound records the failure, so later calls neither decode nor warn again.
        if (!decoded_) decoded_ = std::make_shared<const AudioPcm>();
    }
    return *decoded_;
}

void AudioClip::UnloadAll() {
    // Remembered failures go too, so those paths are tried afresh.
    Cache().clear();
}

}  // namespace engine
