// CPU cost of mixing simultaneous sources: OpenAL Soft rendering a loopback device, which runs the
// same mixer as a real device without waiting for one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/drivers/openal/OpenALAudioServer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // frames per render call, about 23 ms

std::shared_ptr<const engine::AudioPcm> Tone(double hz, int channels) {
    auto pcm = std::make_shared<engine::AudioPcm>();
    pcm->channels = channels;
    pcm->samples.resize(static_cast<size_t>(kRate) * channels);
    for (size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * double(i / channels) / kRate));
    return pcm;
}

// Arguments: sources, whether they play at pitches other than 1 (resampling), channels of the clips.
void BM_MixSources(benchmark::State& state) {
    auto server = engine::OpenALAudioServer::OpenLoopback(kRate);
    if (!server) {
        state.SkipWithError("no loopback device");
        return;
    }
    int sources = static_cast<int>(state.range(0));
    bool pitched = state.range(1) != 0;
    int channels = static_cast<int>(state.range(2));
    for (int i = 0; i < sources; ++i) {
        engine::AudioSourceId id = server->CreateSource();
        server->SetLooping(id, true);
        server->SetGain(id, 0.05f);
        if (pitched) server->SetPitch(id, 0.85f + 0.02f * i);
        server->Play(id, Tone(220.0 + 30 * i, channels));
    }
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        server->RenderStereo(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_MixSources)
    ->ArgNames({"sources", "pitched", "channels"})
    ->Args({1, 0, 1})
    ->Args({16, 0, 1})
    ->Args({16, 1, 1})
    ->Args({16, 1, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
