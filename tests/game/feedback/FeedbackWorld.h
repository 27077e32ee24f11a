#pragma once
// A headless world for feedback tests: a silent audio server and a haptics server that both record,
// a fresh settings set in a data directory of its own, and clips made on the spot.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/servers/null/NullAudioServer.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace test {

/// Records each haptic with how many sounds had been started by then, so tests can tell the order.
class OrderRecordingHaptics : public engine::HapticsServer {
public:
    struct Felt {
        engine::HapticType type;
        size_t soundsBefore;
    };
    explicit OrderRecordingHaptics(const engine::NullAudioServer& audio) : audio_(audio) {}
    void Play(engine::HapticType type) override { felt.push_back({type, audio_.Plays().size()}); }
    void Update() override {}
    bool IsAvailable() const override { return false; }

    std::vector<engine::HapticType> Types() const {
        std::vector<engine::HapticType> out;
        for (const Felt& f : felt) out.push_back(f.type);
        return out;
    }
    std::vector<Felt> felt;

private:
    const engine::NullAudioServer& audio_;
};

class FeedbackWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Platform::SetDataDirectory(dataDir_.Path());
        audio = static_cast<engine::NullAudioServer*>(
            &engine::AudioEngine::Install(App(), std::make_unique<engine::NullAudioServer>()));
        haptics = static_cast<OrderRecordingHaptics*>(
            &engine::Haptics::Install(App(), std::make_unique<OrderRecordingHaptics>(*audio)));
    }
    /// A silent clip of `seconds`, owned by the test.
    engine::AudioClip* Clip(float seconds = 0.5f) {
        engine::AudioPcm pcm;
        pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), 0);
        clips_.push_back(
            std::make_unique<engine::AudioClip>("clip" + std::to_string(clips_.size()), std::move(pcm)));
        return clips_.back().get();
    }

    static void SetSound(bool on) { GameSettings::Default().Get<AudioSettingSavable>()->SetValue(on); }
    static void SetVibrations(bool on) {
        GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(on);
    }
    static void SetMusic(bool on) { GameSettings::Default().Get<MusicSettingSavable>()->SetValue(on); }

    /// Adds a component of class T (and first an AudioSource when `withSource`) to a new object, as a
    /// scene file would: fields set by `setup` before the creation hooks run.
    template <class T>
    T& Spawn(bool withSource, const std::function<void(T&, engine::AudioSource*)>& setup = {}) {
        engine::SceneObject& object = GetScene().CreateObject("object");
        engine::Scene::CreationBatch batch(GetScene());
        engine::AudioSource* source = withSource ? object.AddComponent<engine::AudioSource>() : nullptr;
        if (source) source->SetPlayOnAwake(false);
        T& component = *object.AddComponent<T>();
        if (setup) setup(component, source);
        return component;
    }

    engine::NullAudioServer* audio = nullptr;
    OrderRecordingHaptics* haptics = nullptr;

private:
    TempDirectory dataDir_;
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace test
