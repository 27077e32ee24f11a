/*
 * Gives analytics tests a scene in which the four outside SDKs are local objects that the test can
 * inspect. SetUp installs them before the test creates its components, so whatever a component
 * sends ends up in the members here. Provide decides which assets the singletons find, and reports
 * raised as AnalyticsEventInvoked are collected in order.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/ui/screens/Collection.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"
#include "sdk/attribution/LocalAttributionSdk.h"
#include "sdk/publisher/LocalBrisko.h"
#include "sdk/social/LocalSocialSdk.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace test {

/// A collection made in code over items living in the test's scene.
class TestCollection : public Collection {
public:
    // Public so that a test can fill or change it directly; Collectibles hands out a copy of the
    // list as it is at that moment.
    std::vector<engine::Ref<::Collectible>> items;
    std::vector<engine::Ref<::Collectible>> Collectibles() const override { return items; }
};

/// A fresh install with fresh SDK stand-ins, packaged assets replaced by the test's own (none unless
/// `Provide` is called), and every AnalyticsEventInvoked kept in `invoked`.
class AnalyticsWorld : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        sdk::analytics::AnalyticsSdk::SetInstance(analytics);
        sdk::publisher::Brisko::SetInstance(brisko);
        sdk::attribution::AttributionSdk::SetInstance(attribution);
        sdk::social::SocialSdk::SetInstance(social);
        // Starting with no assets also replaces a finder left by an earlier test, which would
        // still hold pointers to that test's objects.
        Provide({});
        AnalyticsEventInvoked::AddListener(recorder());
    }
    void TearDown() override {
        AnalyticsEventInvoked::RemoveListener(recorder());
        GameplayWorld::TearDown();
    }
    /// The packaged assets the singletons find.
    void Provide(std::vector<engine::Asset*> assets) {
        // The finder returns the same list whatever type is asked for. It copies the vector but
        // not the assets, so these must outlive their use. The singletons are reset afterwards, so
        // that the next access searches the new list.
        AssetLookup::SetFinder([assets](const engine::TypeInfo&) { return assets; });
        ForgetSingletons();
    }
    /// An item in the scene.
    engine::Ref<::Collectible> Item(const std::string& name, CollectibleType type) {
        auto* c = GetScene().CreateObject(name).AddComponent<::Collectible>();
        c->SetType(type);
        return engine::Ref<::Collectible>(c);
    }

    std::shared_ptr<sdk::analytics::LocalAnalyticsSdk> analytics =
        std::make_shared<sdk::analytics::LocalAnalyticsSdk>();
    std::shared_ptr<sdk::publisher::LocalBrisko> brisko = std::make_shared<sdk::publisher::LocalBrisko>();
    std::shared_ptr<sdk::attribution::LocalAttributionSdk> attribution =
        std::make_shared<sdk::attribution::LocalAttributionSdk>();
    std::shared_ptr<sdk::social::LocalSocialSdk> social = std::make_shared<sdk::social::LocalSocialSdk>();
    std::vector<AnalyticsEventInvoked> invoked;

private:
    // Called once to add and once to remove, so the two handlers are separate objects. Removal
    // relies on their common owner, this, and not on the lambda.
    EventHandler<AnalyticsEventInvoked> recorder() {
        return EventHandler<AnalyticsEventInvoked>::Bind(
            this, [this](const AnalyticsEventInvoked& e) { invoked.push_back(e); });
    }
    static void ForgetSingletons() {
        KeyManager::ResetInstance();
        Collection::ResetInstance();
    }
};

}  // namespace test
