/*
 * Generates, filters and finishes audio held in Sound buffers. The oscillators, noise and filters
 * work one sample at a time and keep their state between calls, so each voice or channel needs its
 * own object. The functions on whole sounds mostly change the buffer in place, while Reverb
 * returns a new, longer one. Buffers are interleaved, so these functions count in frames and
 * multiply by the channel count to find a sample.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <array>

namespace soundgen {

// The frame count is rounded down, so a very short sound can come out empty.
Sound Sound::Mono(double seconds, int rate) {
    Sound s;
    s.rate = rate;
    s.channels = 1;
    s.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
    return s;
}

Sound Sound::Stereo(double seconds, int rate) {
    Sound s = Mono(seconds, rate);
    s.channels = 2;
    s.samples.resize(s.samples.size() * 2, 0.0f);
    return s;
}

// Only the first channel of the source is read, frame for frame without resampling, so both sounds
// need the same rate. A negative start is moved to 0, and whatever runs past the end is dropped by
// Add.
void Sound::Mix(const Sound& mono, double startSeconds, double gain, double pan) {
    size_t start = static_cast<size_t>(std::max(0.0, startSeconds) * rate);
    // Pan -1..1 becomes an angle of 0 to 90 degrees. The factor sqrt(2) makes the centre come out
    // at gain 1 on both sides, and a hard pan at 1.41 on one side and 0 on the other. A mono
    // target ignores pan.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    double left = channels == 2 ? std::cos(angle) * std::sqrt(2.0) : 1.0;
    double right = std::sin(angle) * std::sqrt(2.0);
    for (size_t i = 0; i < mono.Frames(); ++i) {
        double v = mono.samples[i * mono.channels] * gain;
        Add(start + i, 0, v * left);
        if (channels == 2) Add(start + i, 1, v * right);
    }
}

// Three leaky sums of the same white noise, each with a different memory, add up to a spectrum
// that falls towards the treble.
double PinkNoise::Next() {
    double white = rng_.White();
    b0_ = 0.99765 * b0_ + white * 0.0990460;
    b1_ = 0.96300 * b1_ + white * 0.2965164;
    b2_ = 0.57000 * b2_ + white * 1.0526913;
    return (b0_ + b1_ + b2_ + white * 0.1848) * 0.25;
}

// The tangent grows without limit at half the sample rate, so the cutoff is held to 45% of it; the
// floor on q avoids dividing by zero. All three outputs come from one step. The band output peaks
// at a gain of q, so raising q also makes it louder.
Svf::Out Svf::Process(double in, double cutoffHz, double q, int rate) {
    double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, rate * 0.45) / rate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = in - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
}

double OnePole::Process(double in, double cutoffHz, int rate) {
    double a = 1 - std::exp(-kTwoPi * cutoffHz / rate);
    z_ += a * (in - z_);
    return z_;
}

// dt is the share of a cycle covered by one sample. At 441 Hz and 44100 it is 0.01, so only the
// first and last hundredth of each cycle are corrected. Right at the jump the result is 0, halfway
// between the two ends.
double Saw::Next(double hz, int rate) {
    double dt = hz / rate;
    double v = 2 * phase_ - 1;
    // polyBLEP: smooths the jump so the wave does not alias.
    if (phase_ < dt) {
        double t = phase_ / dt;
        v -= t + t - t * t - 1;
    } else if (phase_ > 1 - dt) {
        double t = (phase_ - 1) / dt;
        v -= t * t + t + t + 1;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
}

// A squared sine, so the slope is flat at both ends and at the peak. With length 0.4 and peakAt
// 0.5, t = 0.1 gives x = 0.25, y = 0.5 and a result of 0.5.
double Hump(double t, double length, double peakAt) {
    if (t <= 0 || t >= length) return 0;
    double x = t / length;
    double y = x < peakAt ? x / peakAt : (1 - x) / (1 - peakAt);
    return std::sin(y * std::numbers::pi / 2) * std::sin(y * std::numbers::pi / 2);
}

Sound PluckedString(double hz, double seconds, double brightness, uint32_t seed, int rate) {
    Sound out = Sound::Mono(seconds, rate);
    // The delay line holds one cycle in whole samples, so pitch is slightly quantised: 440 Hz at
    // 44100 gives 100.2, stored as 100.
    size_t period = std::max<size_t>(2, static_cast<size_t>(rate / hz));
    std::vector<double> line(period);
    Rng rng(seed);
    OnePole shape;
    for (double& v : line) v = shape.Process(rng.White(), 800 + 7000 * brightness, rate);
    size_t pos = 0;
    double last = 0;
    for (size_t i = 0; i < out.Frames(); ++i) {
        double v = line[pos];
        // Averaging neighbours dulls the string a little on each pass. The second factor has to
        // stay below 1 for the note to die away; brightness 0.55 gives 0.99675.
        double averaged = 0.5 * (v + last) * (0.994 + 0.005 * brightness);
        last = v;
        line[pos] = averaged;
        pos = (pos + 1) % period;
        out.samples[i] = static_cast<float>(v);
    }
    return out;
}

namespace {
// A delay line fed back through a low-pass. A higher damp makes the echoes darker as they repeat,
// and feedback must stay below 1 or they would grow.
class Comb {
public:
    explicit Comb(size_t size) : buffer_(size, 0) {}
    double Process(double in, double feedback, double damp) {
        double out = buffer_[pos_];
        store_ = out * (1 - damp) + store_ * damp;
        buffer_[pos_] = in + store_ * feedback;
        pos_ = (pos_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    size_t pos_ = 0;
    double store_ = 0;
};

class Allpass {
public:
    explicit Allpass(size_t size) : buffer_(size, 0) {}
    double Process(double in) {
        double buffered = buffer_[pos_];
        buffer_[pos_] = in + buffered * 0.5;
        pos_ = (pos_ + 1) % buffer_.size();
        return buffered - in;
    }

private:
    std::vector<double> buffer_;
    size_t pos_ = 0;
};
}  // namespace

Sound Reverb(const Sound& dry, double roomSize, double damping, double wet) {
    constexpr std::array<size_t, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<size_t, 4> allpasses{556, 441, 341, 225};
    constexpr size_t spread = 23;
    Sound out = Sound::Stereo(dry.Seconds() + 1.5 * roomSize + 0.3, dry.rate);
    double scale = dry.rate / 44100.0;
    for (int c = 0; c < 2; ++c) {
        std::vector<Comb> comb;
        std::vector<Allpass> all;
        for (size_t n : combs) comb.emplace_back(static_cast<size_t>((n + c * spread) * scale));
        for (size_t n : allpasses) all.emplace_back(static_cast<size_t>((n + c * spread) * scale));
        // Room size 0.5 gives 0.84. Sizes much above 1 would push this to 1, where the tail no
        // longer decays.
        double feedback = 0.7 + 0.28 * roomSize;
        for (size_t i = 0; i < out.Frames(); ++i) {
            double in = 0;
            if (i < dry.Frames()) in = dry.samples[i * dry.channels + (dry.channels == 2 ? c : 0)];
            double acc = 0;
            for (Comb& k : comb) acc += k.Process(in * 0.015, feedback, damping);
            for (Allpass& a : all) acc = a.Process(acc);
            out.samples[i * 2 + c] = static_cast<float>(in + acc * wet);
        }
    }
    return out;
}

void Normalize(Sound& sound, double peakDb) {
    float peak = 0;
    for (float v : sound.samples) peak = std::max(peak, std::fabs(v));
    // Silence has no peak to scale by, so it is left alone.
    if (peak <= 0) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20) / peak);
    for (float& v : sound.samples) v *= gain;
}

void SoftClip(Sound& sound, double drive) {
    // Dividing by this keeps a sample of 1 at 1, while quieter samples are raised.
    double norm = std::tanh(drive);
    for (float& v : sound.samples) v = static_cast<float>(std::tanh(v * drive) / norm);
}

void Fade(Sound& sound, double inSeconds, double outSeconds) {
    size_t frames = sound.Frames();
    size_t in = static_cast<size_t>(inSeconds * sound.rate),
           out = static_cast<size_t>(outSeconds * sound.rate);
    for (size_t i = 0; i < frames; ++i) {
        double g = 1;
        if (i < in) g = double(i) / in;
        // The last frame lands exactly on 0. With a zero fade time this branch is never entered,
        // so nothing is divided by zero; where the two fades overlap, the lower gain wins.
        if (frames - i <= out) g = std::min(g, double(frames - i - 1) / out);
        for (int c = 0; c < sound.channels; ++c)
            sound.samples[i * sound.channels + c] *= static_cast<float>(g);
    }
}

// Sine curves in place of straight lines: halfway through an overlap both copies are at about
// 0.707, so their powers add up to 1.
void EqualPowerFade(Sound& sound, double inSeconds, double outSeconds) {
    size_t frames = sound.Frames();
    size_t in = static_cast<size_t>(inSeconds * sound.rate),
           out = static_cast<size_t>(outSeconds * sound.rate);
    for (size_t i = 0; i < frames; ++i) {
        double g = 1;
        if (i < in) g = std::sin(double(i) / in * std::numbers::pi / 2);
        if (frames - i <= out) g = std::min(g, std::sin(double(frames - i - 1) / out * std::numbers::pi / 2));
        for (int c = 0; c < sound.channels; ++c)
            sound.samples[i * sound.channels + c] *= static_cast<float>(g);
    }
}

void TrimTail(Sound& sound, double thresholdDb) {
    float threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20));
    size_t last = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i)
        if (std::fabs(sound.samples[i]) > threshold) last = i / sound.channels;
    // Keeps 10 ms after the last loud frame for the closing fade to use. A sound that never passes
    // the threshold shrinks to about that length.
    size_t keep = std::min(sound.Frames(), last + 1 + static_cast<size_t>(0.01 * sound.rate));
    sound.samples.resize(keep * sound.channels);
    Fade(sound, 0, 0.01);
}

void FoldLoop(Sound& sound, double loopSeconds) {
    // Counted in samples but always a whole number of frames, so folded samples stay on their own
    // channel. It must not be 0, because it is used as a divisor. A tail longer than the loop
    // wraps round more than once.
    size_t loop = static_cast<size_t>(loopSeconds * sound.rate) * sound.channels;
    for (size_t i = loop; i < sound.samples.size(); ++i) sound.samples[i % loop] += sound.samples[i];
    sound.samples.resize(loop);
}

}  // namespace soundgen
