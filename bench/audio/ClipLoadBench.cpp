// What the game's music costs: loading the clip (its header only, as the game does now, against decoding
// it whole, as it did), and feeding one streamed block of it while it plays.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "engine/platform/ContentFolder.h"
#include "engine/servers/AudioStreamFeed.h"

namespace {

const char* const kMusic = "audio/music_loop.ogg";

std::filesystem::path MusicFile() {
    return engine::ContentFolder::Path() / kMusic;
}

void BM_LoadMusicHeader(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClip::UnloadAll();
        benchmark::DoNotOptimize(engine::AudioClip::Load(kMusic));
    }
}
BENCHMARK(BM_LoadMusicHeader)->Unit(benchmark::kMillisecond);

void BM_DecodeMusicWhole(benchmark::State& state) {
    std::ifstream in(MusicFile(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::AudioClip::Decode("music", bytes, error));
    }
}
BENCHMARK(BM_DecodeMusicWhole)->Unit(benchmark::kMillisecond);

// One block as the OpenAL server queues it (4096 frames, about 93 ms of sound), round and round the loop.
void BM_StreamMusicBlock(benchmark::State& state) {
    std::string error;
    std::vector<uint8_t> start(4096);
    std::ifstream(MusicFile(), std::ios::binary).read(reinterpret_cast<char*>(start.data()), 4096);
    auto header = engine::VorbisStream::Header(MusicFile(), start, error);
    header->stream = std::make_shared<engine::VorbisStream>(MusicFile(), kMusic);
    engine::AudioStreamFeed feed(std::make_shared<const engine::AudioPcm>(std::move(*header)));
    std::vector<int16_t> block(4096 * 2);
    for (auto _ : state) benchmark::DoNotOptimize(feed.Fill(block.data(), 4096, true));
}
BENCHMARK(BM_StreamMusicBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
