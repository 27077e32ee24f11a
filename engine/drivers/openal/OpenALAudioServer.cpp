/*
 * Plays sounds through OpenAL sources, either from one uploaded buffer or from a short queue of
 * decoded blocks. Play and PlayOneShot hand a sound to Impl::Start, which picks between the two.
 * Update then refills the queues, takes finished one-shots back into the idle pool and frees
 * buffers whose sound is gone, so it has to be called regularly. Methods that touch OpenAL sources
 * or buffers first make this server's context current, because the current context is shared by
 * the whole process.
 */
#include "engine/drivers/openal/OpenALAudioServer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/servers/AudioStream.h"
#include "engine/servers/AudioStreamFeed.h"
#include "engine/servers/null/NullAudioServer.h"

namespace engine {

namespace {
// OpenAL defines pitch as a positive factor, so a request for 0 or less plays at 0.01 instead.
constexpr float kMinPitch = 0.01f;
// A streamed sound is queued in this many blocks of this many frames (about 0.37 s at 44.1 kHz), refilled
// once a frame as they finish: enough to ride out a slow frame, little to decode at a time.
constexpr size_t kStreamBlockFrames = 4096;
constexpr int kStreamBlocks = 4;

// The queued blocks of a voice that plays a stream.
struct Streaming {
    explicit Streaming(std::shared_ptr<const AudioPcm> sound) : feed(std::move(sound)) {}
    AudioStreamFeed feed;
    // Generated by Start and deleted by EndStream, whether or not each one is in the queue at that
    // time.
    ALuint buffers[kStreamBlocks] = {};
    std::deque<size_t> starts;  // the sound's frame each queued block starts at, oldest first
};

// One playing one-shot. `al` is borrowed from the pool and goes back through ReturnVoice; 0 means
// that none could be had.
struct Voice {
    ALuint al = 0;
    std::shared_ptr<const AudioPcm> clip;  // keeps the uploaded buffer alive while attached
    float volumeScale = 1;
    std::unique_ptr<Streaming> stream;
};

// `own` lives as long as the engine source and is reused by each Play. Gain, pitch and loop are
// kept here so that one-shots and streams begun later can read them.
struct Source {
    ALuint own = 0;
    std::shared_ptr<const AudioPcm> ownClip;
    // Set while the own voice plays a stream, null when it plays a whole buffer; SetLooping and
    // PlaybackPosition choose their path by this.
    std::unique_ptr<Streaming> ownStream;
    std::vector<Voice> oneShots;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

// The weak pointer does not keep the sound alive, so its expiry shows that the OpenAL buffer can
// go.
struct Buffer {
    std::weak_ptr<const AudioPcm> pcm;
    ALuint al = 0;
};

// Samples are 16-bit; any channel count other than 2 is uploaded as mono.
ALenum FormatOf(const AudioPcm& pcm) {
    return pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Heard exactly as made: no distance, no position, no cone.
void MakeUnpositioned(ALuint al) {
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0, 0, 0);
    alSourcef(al, AL_ROLLOFF_FACTOR, 0);
}
}  // namespace

struct OpenALAudioServer::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // set on loopback devices only
    int sampleRate = 0;

    std::unordered_map<AudioSourceId, Source> sources;
    // Keyed by the sound's address, which a later sound may get again, so BufferFor also compares
    // the owner.
    std::unordered_map<const AudioPcm*, Buffer> buffers;
    std::vector<ALuint> idleVoices;
    std::unordered_set<const AudioStream*> reported;  // streams whose failure is on the log already
    // Decoding space shared by all streams, 4096 frames of up to two channels, or 8192 values.
    // Sharing works because alBufferData copies the block before the next Refill overwrites it.
    std::vector<int16_t> block = std::vector<int16_t>(kStreamBlockFrames * 2);
    AudioSourceId nextId = 1;

    // The order matters: Release moves one-shot voices into idleVoices, so that list is deleted
    // after it, and buffers go last because OpenAL refuses to delete one that is still attached.
    // The context must not be current when it is destroyed, and the device closes after it. Either
    // pointer may be null when opening failed halfway.
    ~Impl() {
        if (context) {
            Use();
            for (auto& [id, s] : sources) Release(s);
            for (ALuint al : idleVoices) alDeleteSources(1, &al);
            for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.al);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several servers may live at once (a test's loopback next to a real device).
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    Source* Find(AudioSourceId id) {
        auto it = sources.find(id);
        return it == sources.end() ? nullptr : &it->second;
    }
    const Source* Find(AudioSourceId id) const {
        auto it = sources.find(id);
        return it == sources.end() ? nullptr : &it->second;
    }

    // Uploads a sound on first use and returns the same buffer for later plays, so several voices
    // can share it.
    ALuint BufferFor(const std::shared_ptr<const AudioPcm>& pcm) {
        auto it = buffers.find(pcm.get());
        if (it != buffers.end()) {
            if (it->second.pcm.lock() == pcm) return it->second.al;
            // A new sound at the address of one that is gone: its buffer is attached nowhere.
            alDeleteBuffers(1, &it->second.al);
            // Without this erase the emplace below would find the old key and leave the deleted
            // buffer in the map.
            buffers.erase(it);
        }
        Buffer b{pcm, 0};
        alGenBuffers(1, &b.al);
        alBufferData(b.al, FormatOf(*pcm), pcm->samples.data(),
                     static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->sampleRate);
        buffers.emplace(pcm.get(), b);
        return b.al;
    }

    // Returns a source with neither buffer nor queue, or 0 when none can be made. A pooled one
    // still has the gain and pitch of its last sound, so the caller must set both.
    ALuint TakeVoice() {
        if (!idleVoices.empty()) {
            ALuint al = idleVoices.back();
            idleVoices.pop_back();
            return al;
        }
        ALuint al = 0;
        // Clears any earlier error, so the check below speaks of alGenSources alone.
        alGetError();
        alGenSources(1, &al);
        if (alGetError() != AL_NO_ERROR) return 0;  // the device's voice limit
        MakeUnpositioned(al);
        return al;
    }

    // Stopping and detaching come before EndStream, since buffers still queued on a source cannot
    // be deleted. The clip is let go last, once nothing plays from it.
    void ReturnVoice(Voice& v) {
        alSourceStop(v.al);
        alSourcei(v.al, AL_BUFFER, 0);
        EndStream(v.stream);
        idleVoices.push_back(v.al);
        v.clip.reset();
    }

    // Frees the OpenAL side of a source but leaves its map entry, which DestroySource erases
    // afterwards.
    void Release(Source& s) {
        for (Voice& v : s.oneShots) ReturnVoice(v);
        s.oneShots.clear();
        alSourceStop(s.own);
        alSourcei(s.own, AL_BUFFER, 0);
        EndStream(s.ownStream);
        alDeleteSources(1, &s.own);
        s.ownClip.reset();
    }

    // Plays `sound` on `al` from its start: the whole buffer, or the first blocks of a stream.
    void Start(ALuint al, const std::shared_ptr<const AudioPcm>& sound, bool loop,
               std::unique_ptr<Streaming>& stream) {
        // A playing source does not accept a new AL_BUFFER, hence the stop. Setting buffer 0 also
        // empties a queue, which lets EndStream delete the old blocks.
        alSourceStop(al);
        alSourcei(al, AL_BUFFER, 0);
        EndStream(stream);
        if (!sound->stream) {
            alSourcei(al, AL_BUFFER, static_cast<ALint>(BufferFor(sound)));
            alSourcei(al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcePlay(al);
            return;
        }
        stream = std::make_unique<Streaming>(sound);
        alGenBuffers(kStreamBlocks, stream->buffers);
        // A looping source would not report its blocks as processed, so Pump would never refill
        // them. A reused voice may still have the flag on from an earlier sound.
        alSourcei(al, AL_LOOPING, AL_FALSE);  // the feed loops, not the queue
        // A short sound may not need all the blocks: 10000 frames without looping fit in 4096,
        // 4096 and 1808, and the fourth buffer stays out of the queue until EndStream deletes it.
        for (ALuint buffer : stream->buffers)
            if (Refill(*stream, buffer, loop)) alSourceQueueBuffers(al, 1, &buffer);
        Report(*stream);
        if (!stream->starts.empty()) alSourcePlay(al);
    }

    // The next block of the stream into `buffer`; false once the stream has nothing more.
    bool Refill(Streaming& stream, ALuint buffer, bool loop) {
        // Read before Fill moves the position on; PlaybackPosition needs the frame where the block
        // begins.
        const size_t from = stream.feed.Position();
        const size_t frames = stream.feed.Fill(block.data(), kStreamBlockFrames, loop);
        if (frames == 0) return false;
        const AudioPcm& sound = stream.feed.Sound();
        // The size is in bytes: a full stereo block is 4096 * 2 * 2 = 16384.
        alBufferData(buffer, FormatOf(sound), block.data(),
                     static_cast<ALsizei>(frames * static_cast<size_t>(sound.channels) * sizeof(int16_t)),
                     sound.sampleRate);
        stream.starts.push_back(from);
        return true;
    }

    // Swaps the blocks that have been heard for the next ones, and restarts a voice that ran dry.
    void Pump(ALuint al, Streaming& stream, bool loop) {
        ALint done = 0;
        alGetSourcei(al, AL_BUFFERS_PROCESSED, &done);
        // Blocks come off the queue oldest first, and `starts` drops its front with each, so the
        // two stay in step. A buffer that gets no more data is left unqueued, and the queue runs
        // out by itself.
        for (ALint i = 0; i < done; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(al, 1, &buffer);
            if (!stream.starts.empty()) stream.starts.pop_front();
            if (Refill(stream, buffer, loop)) alSourceQueueBuffers(al, 1, &buffer);
        }
        Report(stream);
        ALint state = AL_STOPPED;
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        ALint queued = 0;
        alGetSourcei(al, AL_BUFFERS_QUEUED, &queued);
        // Stop discards the stream, so a voice silenced on purpose is not started again here.
        if (state != AL_PLAYING && queued > 0) alSourcePlay(al);  // ran dry: the rest is queued again
    }

    // A stream that cannot be read on is named on the log once; its voice plays out what is queued.
    void Report(Streaming& stream) {
        std::string error = stream.feed.TakeError();
        const AudioStream* source = stream.feed.Sound().stream.get();
        // insert reports false for a stream already in the set, which keeps a sound played many
        // times from repeating its warning.
        if (error.empty() || !reported.insert(source).second) return;
        Log::Warning("[Audio] " + source->Name() + " " + error + "; it stops playing there.");
    }

    // The caller must have detached the buffers from their source first. Does nothing for a voice
    // without a stream.
    static void EndStream(std::unique_ptr<Streaming>& stream) {
        if (!stream) return;
        alDeleteBuffers(kStreamBlocks, stream->buffers);
        stream.reset();
    }

    // True while a voice sounds, or has more of its stream to come after running dry.
    static bool Sounding(ALuint al, const Streaming* stream) {
        ALint state = AL_STOPPED;
        alGetSourcei(al, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || (stream && !stream->feed.Ended());
    }

    // One-shots multiply the source's gain by their own scale: gain 0.5 with scale 0.8 plays at
    // 0.4.
    void ApplyGain(const Source& s) {
        alSourcef(s.own, AL_GAIN, s.gain);
        for (const Voice& v : s.oneShots) alSourcef(v.al, AL_GAIN, s.gain * v.volumeScale);
    }

    void ApplyPitch(const Source& s) {
        alSourcef(s.own, AL_PITCH, s.pitch);
        for (const Voice& v : s.oneShots) alSourcef(v.al, AL_PITCH, s.pitch);
    }

    void ReclaimFinished() {
        for (auto& [id, s] : sources) {
            if (s.ownStream) Pump(s.own, *s.ownStream, s.loop);
            std::erase_if(s.oneShots, [&](Voice& v) {
                // Pumped before the test below, so a voice that ran dry gets its next blocks and
                // restarts. One-shots never loop, whatever the source's flag says.
                if (v.stream) Pump(v.al, *v.stream, false);
                if (Sounding(v.al, v.stream.get())) return false;
                ReturnVoice(v);
                return true;
            });
        }
        // Runs after the one-shots are returned, so a clip they were the last to hold loses its
        // buffer in this same pass. A voice holds its clip while attached, so an expired entry is
        // in use by no voice.
        std::erase_if(buffers, [](auto& entry) {
            if (!entry.second.pcm.expired()) return false;
            alDeleteBuffers(1, &entry.second.al);
            return true;
        });
    }
};

OpenALAudioServer::OpenALAudioServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALAudioServer::~OpenALAudioServer() = default;

std::unique_ptr<OpenALAudioServer> OpenALAudioServer::OpenDevice(const std::string& deviceName) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    // Impl's destructor closes the device that was already opened.
    if (!impl->context) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    impl->sampleRate = rate;
    impl->Use();
    // The constructor is private, which make_unique cannot reach.
    return std::unique_ptr<OpenALAudioServer>(new OpenALAudioServer(std::move(impl)));
}

std::unique_ptr<OpenALAudioServer> OpenALAudioServer::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both entry points are checked before a device is opened, since a loopback device is of no
    // use without the render call.
    if (!open || !impl->render) return nullptr;
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    // Plain float stereo, no head-related filtering and no limiter, so levels read back as set.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT,
        ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT,
        ALC_FLOAT_SOFT,
        ALC_FREQUENCY,
        sampleRate,
        ALC_HRTF_SOFT,
        ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT,
        ALC_FALSE,
        0,
    };
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) return nullptr;
    impl->sampleRate = sampleRate;
    impl->Use();
    return std::unique_ptr<OpenALAudioServer>(new OpenALAudioServer(std::move(impl)));
}

AudioSourceId OpenALAudioServer::CreateSource() {
    impl_->Use();
    Source s;
    alGenSources(1, &s.own);
    MakeUnpositioned(s.own);
    // Ids count up from 1 and are not handed out again after DestroySource.
    AudioSourceId id = impl_->nextId++;
    impl_->sources.emplace(id, std::move(s));
    return id;
}

void OpenALAudioServer::DestroySource(AudioSourceId source) {
    impl_->Use();
    auto it = impl_->sources.find(source);
    if (it == impl_->sources.end()) return;
    impl_->Release(it->second);
    impl_->sources.erase(it);
}

void OpenALAudioServer::SetGain(AudioSourceId source, float gain) {
    impl_->Use();
    if (Source* s = impl_->Find(source)) {
        s->gain = std::clamp(gain, 0.0f, 1.0f);
        impl_->ApplyGain(*s);
    }
}

void OpenALAudioServer::SetPitch(AudioSourceId source, float pitch) {
    impl_->Use();
    if (Source* s = impl_->Find(source)) {
        s->pitch = std::max(pitch, kMinPitch);
        impl_->ApplyPitch(*s);
    }
}

void OpenALAudioServer::SetLooping(AudioSourceId source, bool loop) {
    impl_->Use();
    Source* s = impl_->Find(source);
    if (!s) return;
    s->loop = loop;
    // A streamed voice keeps AL_LOOPING off; the new flag reaches its feed at the next Pump, and
    // blocks already queued play as they are.
    if (!s->ownStream) alSourcei(s->own, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioServer::Play(AudioSourceId source, std::shared_ptr<const AudioPcm> clip) {
    impl_->Use();
    Source* s = impl_->Find(source);
    // A sound with neither samples nor a stream is ignored, and whatever was playing goes on.
    if (!s || !clip || (clip->samples.empty() && !clip->stream)) return;
    impl_->Start(s->own, clip, s->loop, s->ownStream);
    // Assigned after Start, so the previous clip lives until its buffer has been detached.
    s->ownClip = std::move(clip);
}

void OpenALAudioServer::Stop(AudioSourceId source) {
    impl_->Use();
    Source* s = impl_->Find(source);
    if (!s) return;
    // Same order as in Release: stop, detach, then delete the stream's blocks. The source itself
    // stays for the next Play.
    alSourceStop(s->own);
    alSourcei(s->own, AL_BUFFER, 0);
    Impl::EndStream(s->ownStream);
    for (Voice& v : s->oneShots) impl_->ReturnVoice(v);
    s->oneShots.clear();
}

void OpenALAudioServer::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioPcm> clip,
                                    float volumeScale) {
    impl_->Use();
    Source* s = impl_->Find(source);
    if (!s || !clip || (clip->samples.empty() && !clip->stream)) return;
    Voice v{impl_->TakeVoice(), clip, std::max(volumeScale, 0.0f), nullptr};
    if (v.al == 0) return;  // every voice busy: this sound is dropped, nothing else is cut
    // Set before Start, so that not even the first samples sound with the values of the voice's
    // last user.
    alSourcef(v.al, AL_PITCH, s->pitch);
    alSourcef(v.al, AL_GAIN, s->gain * v.volumeScale);
    impl_->Start(v.al, clip, false, v.stream);
    s->oneShots.push_back(std::move(v));
}

bool OpenALAudioServer::IsPlaying(AudioSourceId source) const {
    impl_->Use();
    const Source* s = impl_->Find(source);
    // Looks at the own voice only; one-shots still sounding do not count.
    return s && Impl::Sounding(s->own, s->ownStream.get());
}

double OpenALAudioServer::PlaybackPosition(AudioSourceId source) const {
    impl_->Use();
    const Source* s = impl_->Find(source);
    if (!s) return 0;
    if (const Streaming* stream = s->ownStream.get()) {
        if (stream->starts.empty() || !Impl::Sounding(s->own, stream)) return 0;
        ALint offset = 0;
        alGetSourcei(s->own, AL_SAMPLE_OFFSET, &offset);
        const AudioPcm& sound = stream->feed.Sound();
        // The offset counts from the oldest block still queued, so that block's start is added. In
        // a looping sound of 10000 frames, a front block at 8192 with offset 3000 gives 11192,
        // which wraps to 1192. The max avoids a division by zero for a length of 0.
        const size_t frame =
            (stream->starts.front() + static_cast<size_t>(offset)) % std::max<size_t>(sound.Frames(), 1);
        return static_cast<double>(frame) / sound.sampleRate;
    }
    ALfloat seconds = 0;
    alGetSourcef(s->own, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioServer::SetListenerGain(float gain) {
    impl_->Use();
    // Has no upper limit here, unlike a source's gain, which is clamped to 1.
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

// The queue lasts about 0.37 s at normal pitch and half that at pitch 2; a longer gap between
// calls leaves streams silent until the next one.
void OpenALAudioServer::Update(float) {
    impl_->Use();
    impl_->ReclaimFinished();
}

void OpenALAudioServer::RenderStereo(float* out, int frames) {
    if (!impl_->render || frames <= 0) return;
    impl_->Use();
    impl_->render(impl_->device, out, frames);
}

bool OpenALAudioServer::IsLoopback() const {
    return impl_->render != nullptr;
}
int OpenALAudioServer::SampleRate() const {
    return impl_->sampleRate;
}

// Reads only the engine's own lists, so no context is needed.
size_t OpenALAudioServer::OneShotVoices() const {
    size_t n = 0;
    for (const auto& [id, s] : impl_->sources) n += s.oneShots.size();
    return n;
}

std::unique_ptr<AudioServer> CreateAudioServer() {
    // The empty name makes OpenDevice pass null, OpenAL's way to ask for the default device.
    return CreateAudioServer(std::string());
}

std::unique_ptr<AudioServer> CreateAudioServer(const std::string& deviceName) {
    if (auto server = OpenALAudioServer::OpenDevice(deviceName)) return server;
    Log::Info("[Audio] No sound device could be opened; the game runs silently.");
    return std::make_unique<NullAudioServer>();
}

}  // namespace engine
