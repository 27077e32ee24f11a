#pragma once
// Measuring what a loopback device really rendered: level, pitch and the strength of one frequency.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/drivers/openal/OpenALAudioServer.h"

namespace test {

/// A mono sine clip at 44.1 kHz.
inline std::unique_ptr<engine::AudioClip> SineClip(float hz, float seconds, float amplitude = 0.5f,
                                                   int rate = 44100) {
    engine::AudioPcm pcm;
    pcm.channels = 1;
    pcm.sampleRate = rate;
    size_t frames = static_cast<size_t>(seconds * rate);
    pcm.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i)
        pcm.samples[i] = static_cast<int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return std::make_unique<engine::AudioClip>("sine", std::move(pcm));
}

/// Renders `seconds` of the loopback device and returns the left channel.
inline std::vector<float> RenderLeft(engine::OpenALAudioServer& server, float seconds) {
    int frames = static_cast<int>(seconds * server.SampleRate());
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    server.RenderStereo(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

inline std::vector<float> RenderStereo(engine::OpenALAudioServer& server, float seconds) {
    int frames = static_cast<int>(seconds * server.SampleRate());
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    server.RenderStereo(stereo.data(), frames);
    return stereo;
}

inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

inline double Peak(const std::vector<float>& s) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

/// Frequency of a steady tone from its upward zero crossings (interpolated), in Hz.
inline double ToneFrequency(const std::vector<float>& s, int rate) {
    double first = -1, last = -1;
    int periods = -1;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            double t = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0) first = t;
            last = t;
            ++periods;
        }
    }
    return periods > 0 ? periods * rate / (last - first) : 0;
}

/// Amplitude of the `hz` component (Goertzel over the whole window).
inline double ToneAmplitude(const std::vector<float>& s, double hz, int rate) {
    double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float v : s) {
        double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / s.size();
}

}  // namespace test
