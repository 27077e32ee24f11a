#include "engine/audio/AudioClip.h"
#include "engine/platform/ContentFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"

namespace engine {

namespace {
// Loaded clips live as long as the application; a failed path is remembered as null so it warns once.
struct ClipCache {
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
};
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    return EngineContext::Current().Get<ClipCache>().clips;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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

AudioClip* AudioClip::Load(const std::string& contentPath) {
    auto& cache = Cache();
    if (auto it = cache.find(contentPath); it != cache.end()) return it->second.get();

    std::unique_ptr<AudioClip> clip;
    std::vector<uint8_t> bytes;
    std::string error;
    std::filesystem::path file = ContentFolder::Resolve(contentPath, error);
    if (file.empty())
        error += " is refused";
    else if (!ReadFile(file, bytes))
        error = "cannot be read";
    else
        clip = Decode(std::filesystem::path(contentPath).stem().string(), bytes, error);
    if (clip)
        clip->SetContentPath(contentPath);
    else
        Log::Warning("[AudioClip] " + contentPath + ": " + error);
    return cache.emplace(contentPath, std::move(clip)).first->second.get();
}

void AudioClip::UnloadAll() {
    Cache().clear();
}

}  // namespace engine
