#pragma once
#include <memory>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/platform/Platform.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/keys/KeyManager.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"
#include "sdk/publisher/LocalBrisko.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/scenario/DuelWorld.h"

namespace test {

/// The duel scene on an Android install whose key store has the analytics key (and no other: every ad
/// finishes at once as watched); every other packaged asset is the game's own. The analytics stand-in
/// keeps its events in the data directory.
class AnalyticsDuelWorld : public DuelWorld {
protected:
    // Each program of the test (a relaunch is another) has these outside services and this platform.
    void BeforeLaunch() override {
        MobileKeyPair flurry;
        flurry.androidKey.SetValue("scenario-key");
        SetField(keys, "flurry", flurry);
        AssetLookup::SetFinder([this](const engine::TypeInfo& type) {
            if (&type == engine::TypeInfoOf<KeyManager>()) return std::vector<engine::Asset*>{&keys};
            return engine::Resources::LoadAll(type.name.empty() ? nullptr : &type);
        });
        engine::Platform::SetRunning(engine::RuntimePlatform::Android);
        analytics = std::make_shared<sdk::analytics::LocalAnalyticsSdk>();
        brisko = std::make_shared<sdk::publisher::LocalBrisko>();
        sdk::analytics::AnalyticsSdk::SetInstance(analytics);
        sdk::publisher::Brisko::SetInstance(brisko);
    }
    /// Every event kept in the data directory, in the order logged.
    static std::vector<sdk::analytics::EventRecord> Kept() {
        return sdk::analytics::EventLog::ReadAll(sdk::analytics::LocalAnalyticsSdk::EventDirectory());
    }

    KeyManager keys;
    std::shared_ptr<sdk::analytics::LocalAnalyticsSdk> analytics;  // the running program's
    std::shared_ptr<sdk::publisher::LocalBrisko> brisko;
};

}  // namespace test
