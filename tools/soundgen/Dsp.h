#pragma once
// Building blocks of the synthesiser: oscillators, noise, envelopes, filters, a small reverb.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// Mono or stereo float samples, -1..1 when finished.
struct Sound {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved

    static Sound Mono(double seconds, int rate = 44100);
    static Sound Stereo(double seconds, int rate = 44100);
    size_t Frames() const { return samples.size() / channels; }
    double Seconds() const { return double(Frames()) / rate; }
    /// Adds `value` to channel `c` of frame `i` (ignored past the end).
    void Add(size_t i, int c, double value) {
        if (i < Frames()) samples[i * channels + c] += static_cast<float>(value);
    }
    /// Mixes a mono sound in at `startSeconds`, panned (-1 left .. 1 right) with equal power.
    void Mix(const Sound& mono, double startSeconds, double gain = 1, double pan = 0);
};

/// Deterministic noise and random choices: the same seed gives the same sounds every time.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Uniform() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    double White() { return 2 * Uniform() - 1; }

private:
    uint32_t state_;
};

/// Pink-ish noise (Paul Kellet's economy filter over white noise).
class PinkNoise {
public:
    explicit PinkNoise(uint32_t seed) : rng_(seed) {}
    double Next();

private:
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

/// State-variable filter; cutoff and resonance may change every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double in, double cutoffHz, double q, int rate);

private:
    double ic1_ = 0, ic2_ = 0;
};

/// One-pole low-pass smoothing.
class OnePole {
public:
    double Process(double in, double cutoffHz, int rate);

private:
    double z_ = 0;
};

/// A band-limited sawtooth (polyBLEP), phase kept between calls.
class Saw {
public:
    double Next(double hz, int rate);

private:
    double phase_ = 0;
};

/// A sine oscillator whose frequency may glide.
class Sine {
public:
    explicit Sine(double phase = 0) : phase_(phase) {}
    double Next(double hz, int rate) {
        double v = std::sin(kTwoPi * phase_);
        phase_ += hz / rate;
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    double phase_;
};

/// Exponential decay reaching 1/1000 (-60 dB) after `seconds`.
inline double Decay(double t, double seconds) {
    return t < 0 ? 0 : std::exp(-6.9078 * t / seconds);
}
/// Linear rise over `attack` seconds, then exponential decay.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    return t < attack ? t / attack : Decay(t - attack, decay);
}
/// A smooth hump over [0, length]: 0 at both ends, peak 1 at `peakAt` (0..1 of the length).
double Hump(double t, double length, double peakAt);
/// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// A plucked string (Karplus-Strong) note, mono.
Sound PluckedString(double hz, double seconds, double brightness, uint32_t seed, int rate = 44100);

/// Stereo room reverb (Freeverb-style): returns `dry` with the wet signal added.
Sound Reverb(const Sound& dry, double roomSize, double damping, double wet);

/// Scales so the loudest sample is at `peakDb` dBFS.
void Normalize(Sound& sound, double peakDb);
/// A gentle saturating limiter keeping peaks under 1.
void SoftClip(Sound& sound, double drive);
/// Short linear fades so a sound starts and ends at silence.
void Fade(Sound& sound, double inSeconds, double outSeconds);
/// Equal-power fades (for sounds that are overlapped on restart).
void EqualPowerFade(Sound& sound, double inSeconds, double outSeconds);
/// Cuts the tail once it stays below `thresholdDb` dBFS, ending with a short fade.
void TrimTail(Sound& sound, double thresholdDb);
/// Makes a sound that was rendered longer than `loopSeconds` loop seamlessly: its tail past the loop
/// length is folded back onto its start, then it is cut to the loop length.
void FoldLoop(Sound& sound, double loopSeconds);

}  // namespace soundgen
