/*
 * Simulates playback by arithmetic alone: each source keeps one voice of its own and a list of
 * one-shots, and Update moves their positions through the clips until they run out. Both play
 * calls also append to one log, with the gain and pitch the source had at that moment. Methods
 * look their source up by id, and an unknown id makes a setter or play call do nothing and a query
 * return false or zero.
 */
#include "engine/servers/null/NullAudioServer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps time running forwards: a pitch of 0 or below is stored as 0.01, so a voice still reaches
// its end.
constexpr float kMinPitch = 0.01f;
}

AudioSourceId NullAudioServer::CreateSource() {
    // Ids count up from 1 and are not reused after DestroySource, so a stale id finds nothing.
    AudioSourceId id = nextId_++;
    sources_.emplace(id, Source{});
    return id;
}

void NullAudioServer::DestroySource(AudioSourceId source) {
    sources_.erase(source);
}

NullAudioServer::Source* NullAudioServer::Find(AudioSourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioServer::Source* NullAudioServer::Find(AudioSourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioServer::SetGain(AudioSourceId source, float gain) {
    if (Source* s = Find(source)) s->gain = std::clamp(gain, 0.0f, 1.0f);
}

void NullAudioServer::SetPitch(AudioSourceId source, float pitch) {
    if (Source* s = Find(source)) s->pitch = std::max(pitch, kMinPitch);
}

void NullAudioServer::SetLooping(AudioSourceId source, bool loop) {
    if (Source* s = Find(source)) s->loop = loop;
}

void NullAudioServer::Play(AudioSourceId source, std::shared_ptr<const AudioPcm> clip) {
    Source* s = Find(source);
    if (!s || !clip) return;
    // Recorded before the move below, which would leave clip null. The record's raw pointer does
    // not keep the clip alive.
    plays_.push_back({source, clip.get(), false, s->gain, s->pitch, 1});
    // Replaces the voice already there and starts from 0; one-shots play on.
    s->own = Voice{std::move(clip), 0};
}

void NullAudioServer::Stop(AudioSourceId source) {
    if (Source* s = Find(source)) {
        s->own.reset();
        s->oneShots.clear();
    }
}

void NullAudioServer::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioPcm> clip,
                                  float volumeScale) {
    Source* s = Find(source);
    if (!s || !clip) return;
    plays_.push_back({source, clip.get(), true, s->gain, s->pitch, volumeScale});
    s->oneShots.push_back(Voice{std::move(clip), 0});
}

bool NullAudioServer::IsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && s->own.has_value();
}

double NullAudioServer::PlaybackPosition(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && s->own ? s->own->position : 0.0;
}

// With a 2 s clip at 1.5 s, a step of 1 s gives 2.5: a looping voice wraps to 0.5, any other has
// ended. A clip of no length ends even when looping, as fmod by zero gives NaN.
bool NullAudioServer::Advance(Voice& voice, double seconds, bool loop) {
    double length = voice.clip->Length();
    voice.position += seconds;
    if (voice.position < length) return true;
    if (loop && length > 0) {
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    return false;
}

void NullAudioServer::Update(float unscaledDeltaSeconds) {
    for (auto& [id, s] : sources_) {
        double seconds = static_cast<double>(unscaledDeltaSeconds) * s.pitch;
        if (s.own && !Advance(*s.own, seconds, s.loop)) s.own.reset();
        // One-shots ignore the source's loop flag, or they would never end.
        std::erase_if(s.oneShots, [&](Voice& v) { return !Advance(v, seconds, false); });
    }
}

float NullAudioServer::GainOf(AudioSourceId source) const {
    const Source* s = Find(source);
    return s ? s->gain : 0.0f;
}

float NullAudioServer::PitchOf(AudioSourceId source) const {
    const Source* s = Find(source);
    return s ? s->pitch : 0.0f;
}

size_t NullAudioServer::OneShotsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    return s ? s->oneShots.size() : 0;
}

}  // namespace engine
