/*
 * Checks how the game reaches objects that exist once, and how its ranges draw random values.
 * Assets come from a finder that the fixture replaces and counts, so the tests can tell a cached
 * answer from a new lookup. Components are searched for in the scene the fixture makes active, and
 * SingletonMP also creates one when none is there. The common rule is that a found instance is
 * kept while it lives and searched for again once it is gone, whereas a miss is not kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/data/ComponentSingleton.h"
#include "game/foundation/data/DesignSetup.h"
#include "game/foundation/data/Ranges.h"
#include "game/foundation/data/SDKRelatedObject.h"
#include "game/foundation/data/SingletonMP.h"
#include "tests/support/ContextTest.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
class Settings : public AssetSingleton<Settings> {};
class Other : public engine::Asset {};

class AssetSingletonTest : public test::ContextTest {
protected:
    // The finder ignores the requested type and hands back the whole list, so picking the right
    // type is left to the singleton. The counter restarts here, so lookups counts since the latest
    // Serve call.
    void Serve(std::vector<engine::Asset*> assets) {
        served = std::move(assets);
        lookups = 0;
        AssetLookup::SetFinder([this](const engine::TypeInfo&) {
            ++lookups;
            return served;
        });
    }
    std::vector<engine::Asset*> served;
    int lookups = 0;
};

struct SceneFixture : test::ContextTest {
    // Instance() takes no scene argument, so the scene has to be active before a test body runs.
    SceneFixture() { engine::Scene::SetActive(&scene); }
    void TearDown() override {
        // The scene is a member and would outlive TearDown, so it is emptied first, while the test
        // context is still up.
        scene.Clear();
        ContextTest::TearDown();
    }
    engine::Scene scene;
};

class Sfx : public ComponentSingleton<Sfx> {};
class Painter : public SingletonMP<Painter> {
public:
    int awakes = 0;
    void Awake() override {
        // The base call must stay: an override hides the singleton's own Awake.
        SingletonMP<Painter>::Awake();
        ++awakes;
    }
};
using ComponentSingletonTest = SceneFixture;
using SingletonMPTest = SceneFixture;
}  // namespace

TEST_F(AssetSingletonTest, NoneOneOrMany) {
    Serve({});
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_EQ(lookups, 2);  // none is not cached

    Settings one;
    Other unrelated;
    // The unrelated asset comes first, so taking the first entry of the list without checking its
    // type would fail.
    Serve({&unrelated, &one});
    EXPECT_EQ(Settings::Instance(), &one);
    EXPECT_EQ(Settings::Instance(), &one);
    EXPECT_EQ(lookups, 1);  // found: cached
}

TEST_F(AssetSingletonTest, AnUnloadedAssetIsLookedUpAgainNotReached) {
    auto first = std::make_unique<Settings>();
    Serve({first.get()});
    EXPECT_EQ(Settings::Instance(), first.get());
    first.reset();  // its content went away (another content folder, a fresh world)
    Settings second;
    Serve({&second});
    EXPECT_EQ(Settings::Instance(), &second);
    // Serve reset the counter, so this one lookup proves that the destroyed first asset was not
    // answered from the cache.
    EXPECT_EQ(lookups, 1);
}

// Ambiguity is neither resolved by picking one nor remembered: two accesses give two lookups, two
// errors and two null results.
TEST_F(AssetSingletonTest, TwoAssetsFailEveryAccess) {
    Settings a, b;
    Serve({&a, &b});
    LogCapture log;
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(lookups, 2);
}

TEST_F(AssetSingletonTest, DesignSetupIsOne) {
    DesignSetup design;
    Serve({&design});
    EXPECT_EQ(DesignSetup::Instance(), &design);
    EXPECT_EQ(DesignSetup::ResourcesFolder, "DesignSetup");
}

TEST_F(ComponentSingletonTest, FindsTheActiveOneAndSearchesAgainAfterDestruction) {
    EXPECT_EQ(Sfx::Instance(), nullptr);
    auto& first = scene.CreateObject("Sfx");
    Sfx* a = first.AddComponent<Sfx>();
    EXPECT_EQ(Sfx::Instance(), a);
    scene.DestroyImmediate(first);
    EXPECT_EQ(Sfx::Instance(), nullptr);
    Sfx* b = scene.CreateObject("Sfx2").AddComponent<Sfx>();
    EXPECT_EQ(Sfx::Instance(), b);

    auto& inactive = scene.CreateObject("Off");
    inactive.AddComponent<Sfx>();
    inactive.SetActive(false);
    EXPECT_EQ(Sfx::Instance(), b);  // inactive ones do not count
    scene.CreateObject("Sfx3").AddComponent<Sfx>();
    EXPECT_EQ(Sfx::Instance(), b);  // cached while alive
}

// Follows one instance from creation on demand to destruction. The verbose flag is static and
// outlives the test, so it is set at the start and switched back after use.
TEST_F(SingletonMPTest, CreatedOnDemandAndDuplicatesRemoveThemselves) {
    Painter::verbose = false;
    EXPECT_FALSE(Painter::isInstanceAlive());
    Painter* made = Painter::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().Name(), "Painter");
    EXPECT_TRUE(made->GetSceneObject().KeepAcrossLoads());
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(Painter::instance(), made);

    LogCapture log;
    auto& copy = scene.CreateObject("Copy");
    copy.AddComponent<Painter>();
    // The duplicate marks its whole object for destruction as soon as it is added, but the object
    // leaves the scene at the end of the frame, which is why Find is checked after RunEndOfFrame.
    EXPECT_TRUE(copy.IsDestroyPending());
    EXPECT_EQ(Painter::instance(), made);
    EXPECT_TRUE(log.Entries().empty());

    Painter::verbose = true;
    scene.CreateObject("Copy2").AddComponent<Painter>();
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "SingleAccessPoint, Destroy duplicate instance Copy2 of Painter"));
    Painter::verbose = false;
    scene.RunEndOfFrame();
    EXPECT_EQ(scene.Find("Copy"), nullptr);
    EXPECT_TRUE(Painter::isInstanceAlive());
    scene.DestroyImmediate(made->GetSceneObject());
    EXPECT_FALSE(Painter::isInstanceAlive());
}

TEST_F(SingletonMPTest, ExistingComponentIsFoundBeforeCreating) {
    // With keepAlive off, the placed object is not marked to survive loads. The flag is static, so
    // it is restored below for the tests that expect the default.
    Painter::keepAlive = false;
    auto& object = scene.CreateObject("Placed");
    Painter* placed = object.AddComponent<Painter>();
    EXPECT_EQ(Painter::instance(), placed);
    EXPECT_FALSE(object.KeepAcrossLoads());
    Painter::keepAlive = true;
    scene.DestroyImmediate(object);
}

TEST_F(SingletonMPTest, SdkObjectDestroysItsObjectNow) {
    auto& object = scene.CreateObject("Sdk");
    auto* sdk = object.AddComponent<SDKRelatedObject>();
    EXPECT_TRUE(sdk->SdkFlags.empty());
    // No end of frame is run before the check, so the object has to be gone when Destroy returns.
    sdk->Destroy();
    EXPECT_EQ(scene.Find("Sdk"), nullptr);
}

// IntRange(2, 5) must yield exactly 2, 3 and 4; the fixed seed makes the 500 draws repeatable.
// Equal bounds are a special case: 7 to 7 leaves no integer below the maximum, yet the result is
// 7.
TEST(RangesTest, IntExcludesMaxFloatIncludesBoth) {
    engine::Random::Seed(3);
    std::set<int> ints;
    for (int i = 0; i < 500; ++i) ints.insert(IntRange(2, 5).RandomValue());
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(IntRange(7, 7).RandomValue(), 7);
    for (int i = 0; i < 500; ++i) {
        float f = FloatRange(2, 5).RandomValue();
        EXPECT_GE(f, 2);
        EXPECT_LE(f, 5);
    }
    EXPECT_EQ(FloatRange(3, 3).RandomValue(), 3);
    EXPECT_EQ(FloatRange(2, 5).Min(), 2);
    EXPECT_EQ(IntRange(2, 5).Max(), 5);
}
