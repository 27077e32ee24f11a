/*
 * Runs the player's and the enemy's spawners against templates built in memory and records each
 * ObjectSpawned event. A test makes templates, groups them into weighted sources and passes these
 * to AddSpawner, then steps time and reads the log. The spawners draw a source by weight and then
 * a template within it, place the copy and announce it. The player's spawner runs from creation,
 * while the enemy's waits for LevelStarted.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/scene/Scene.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/PlayerTypes.h"
#include "game/gameplay/spawning/EemyObjectSpawner.h"
#include "game/gameplay/spawning/ObjectSpawner.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Collects spawned objects in order. The subscription is tied to this object's address, so the log
// must stay in place while it is subscribed.
struct SpawnLog {
    std::vector<Ref<SceneObject>> spawned;
    EventSubscriptions subscriptions;
    SpawnLog() { subscriptions.Subscribe<ObjectSpawned>(this, &SpawnLog::OnObjectSpawned); }
    void OnObjectSpawned(const ObjectSpawned& e) { spawned.push_back(e.SpawnedObject); }
};

class SpawnerTest : public test::WorldTest {
protected:
    static void SetUpTestSuite() {
        engine::RegisterContentTypes();
        RegisterPlayerTypes();
    }
    void SetUp() override {
        WorldTest::SetUp();
        // Spawners read their position from this shared variable. The point differs from the
        // origin, where the holder sits, so a copy left at its parent's place would fail the
        // position check.
        spawnPoint->Value = Vector3(1, 2, 3);
    }

    /// A template "name" whose root carries a Grabbable and sits on layer 3, with one child.
    engine::Template& MakeTemplate(const std::string& name) {
        nlohmann::json doc = {
            {"class", "Template"},
            {"root",
             {{"name", name},
              {"layer", 3},
              {"components", {{{"class", "Grabbable"}, {"fields", {{"_owner", "Player"}}}}}},
              {"children", {{{"name", "Part"}, {"layer", 3}}}}}}};
        engine::ContentProblems problems;
        templates.push_back(engine::Template::FromJson(doc, name + ".json", problems));
        EXPECT_TRUE(problems.Empty());
        return *templates.back();
    }
    // Wraps templates as one weighted source. Entries and storages are held by unique_ptr, so the
    // returned reference and the raw Storage pointer stay valid when later calls grow the vectors.
    // An empty member list is allowed and gives a source that can be drawn but has nothing to
    // spawn.
    ObjectsStorageWithChance& Source(float weight, std::vector<engine::Template*> members) {
        auto storage = std::make_unique<ObjectsStorage>();
        for (auto* t : members) storage->Templates.emplace_back(t);
        auto entry = std::make_unique<ObjectsStorageWithChance>();
        entry->ProbabilityDensity = weight;
        entry->Storage = storage.get();
        storages.push_back(std::move(storage));
        entries.push_back(std::move(entry));
        return *entries.back();
    }
    template <class Spawner>
    Spawner& AddSpawner(std::vector<ObjectsStorageWithChance*> sources, float interval, float firstDelay,
                        engine::LayerMask mask = engine::LayerMask{0}) {
        // Fields are set before the creation hook, as content sets them.
        engine::Scene::CreationBatch batch(GetScene());
        SceneObject& holder = GetScene().CreateObject("Spawner");
        // The holder is scaled by 2 so that world and local scale differ. A child with a world
        // scale of 0.5 under it needs a local scale of 0.25.
        holder.GetTransform().SetLocalScale(Vector3(2, 2, 2));
        auto* spawner = holder.AddComponent<Spawner>();
        std::vector<Ref<ObjectsStorageWithChance>> refs(sources.begin(), sources.end());
        test::SetField(*spawner, "_objectsStoragesWithChances", refs);
        test::SetField(*spawner, "_timeInterval", interval);
        test::SetField(*spawner, "_firstDelay", firstDelay);
        test::SetField(*spawner, "_spawnPoint", spawnPoint.get());
        test::SetField(*spawner, "_initScale", Vector3(0.5f, 0.5f, 0.5f));
        test::SetField(*spawner, "_layerMask", mask);
        return *spawner;
    }

    // The spawner gets only pointers and Refs to the objects below, so the fixture owns them for
    // as long as the test runs.
    std::unique_ptr<Vector3Variable> spawnPoint = std::make_unique<Vector3Variable>();
    std::vector<std::unique_ptr<engine::Template>> templates;
    std::vector<std::unique_ptr<ObjectsStorage>> storages;
    std::vector<std::unique_ptr<ObjectsStorageWithChance>> entries;
    SpawnLog log;
};

TEST_F(SpawnerTest, ThePlayersSpawnerStartsAtOnceAndSpawnsEveryIntervalAfterTheFirstDelay) {
    engine::Template& ball = MakeTemplate("Ball");
    auto& spawner = AddSpawner<ObjectSpawner>({&Source(1, {&ball})}, 1.0f, 0.5f);
    test::SetField(spawner, "_timeInterval", 5.0f);  // too late: the wait was built on creation
    Step();
    // About 0.42 s have passed here, short of the 0.5 s delay.
    StepSeconds(0.4f);
    EXPECT_TRUE(log.spawned.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(log.spawned.size(), 1u);
    // This brings the time to about 2.62 s. Spawns fall at 0.5, 1.5 and 2.5 s, which makes three.
    // Had the late 5 s interval counted, there would be only one.
    StepSeconds(2.0f);
    EXPECT_EQ(log.spawned.size(), 3u);

    SceneObject& first = *log.spawned[0];
    EXPECT_EQ(first.GetTransform().Parent(), &spawner.GetTransform());
    EXPECT_NEAR((first.GetTransform().Position() - Vector3(1, 2, 3)).Magnitude(), 0, 1e-5f);
    // LossyScale is the world scale, so the initial scale holds regardless of the parent's 2.
    EXPECT_NEAR((first.GetTransform().LossyScale() - Vector3(0.5f, 0.5f, 0.5f)).Magnitude(), 0, 1e-5f);
    EXPECT_EQ(first.Layer(), 3) << "an empty mask keeps the template's layer";
    EXPECT_EQ(first.GetComponent<Grabbable>()->Owner(), Owner::Player);
}

TEST_F(SpawnerTest, TheMaskPutsTheNewObjectAloneOnItsLowestLayer) {
    engine::Template& ball = MakeTemplate("Ball");
    // Bits 9 and 12 are set and the lowest, 9, wins. The delay of 0 gives a spawn within two
    // frames, and the 1 s interval keeps a second one out.
    AddSpawner<ObjectSpawner>({&Source(1, {&ball})}, 1.0f, 0, engine::LayerMask{(1u << 9) | (1u << 12)});
    Step(2);
    ASSERT_EQ(log.spawned.size(), 1u);
    EXPECT_EQ(log.spawned[0]->Layer(), 9);
    // The child keeps the template's layer 3, since the mask is not applied down the hierarchy.
    EXPECT_EQ(log.spawned[0]->GetTransform().GetChild(0)->GetSceneObject().Layer(), 3);
}

TEST_F(SpawnerTest, SourcesAreChosenByWeightAndTemplatesUniformlyWithinThem) {
    engine::Template& a = MakeTemplate("A");
    engine::Template& b = MakeTemplate("B");
    engine::Template& c = MakeTemplate("C");
    engine::Template& d = MakeTemplate("D");
    // The weights add up to 4, so A gets 1/4. The second source gets 3/4, split evenly into 3/8
    // each for B and C. D has weight 0 and must not appear at all.
    AddSpawner<ObjectSpawner>({&Source(1, {&a}), &Source(3, {&b, &c}), &Source(0, {&d})}, 0.01f, 0);
    StepSeconds(40);
    std::map<std::string, int> counts;
    for (auto& o : log.spawned) ++counts[o->Name()];
    const float total = static_cast<float>(log.spawned.size());
    // The sample must be large for the 0.03 tolerance to hold: with 1500 spawns, a share of 0.375
    // has a standard deviation of about 0.0125.
    ASSERT_GT(total, 1500);
    EXPECT_NEAR(counts["A(Clone)"] / total, 0.25f, 0.03f);
    EXPECT_NEAR(counts["B(Clone)"] / total, 0.375f, 0.03f);
    EXPECT_NEAR(counts["C(Clone)"] / total, 0.375f, 0.03f);
    EXPECT_EQ(counts["D(Clone)"], 0);
}

TEST_F(SpawnerTest, NothingToSpawnSkipsTheSpawnWithOneWarningAndKeepsRunning) {
    engine::Template& ball = MakeTemplate("Ball");
    ObjectsStorageWithChance& empty = Source(1, {});
    ObjectsStorageWithChance& full = Source(1, {&ball});
    // Equal weights send about half of the roughly 50 turns in 5 s to the empty source, so about
    // 25 spawns are expected. The bounds of 10 and 40 leave wide room for chance.
    AddSpawner<ObjectSpawner>({&empty, &full}, 0.1f, 0);
    StepSeconds(5);
    EXPECT_GT(log.spawned.size(), 10u) << "the spawns from the full storage still come";
    EXPECT_LT(log.spawned.size(), 40u) << "those from the empty one are skipped";
    // Many turns are skipped in this time, so a count of 1 means the warning is not repeated for
    // each.
    EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SpawnerTest, TheEnemysSpawnerStartsOneRoutinePerLevelStartAndOwnsWhatItSpawns) {
    engine::Template& ball = MakeTemplate("Ball");
    AddSpawner<EemyObjectSpawner>({&Source(1, {&ball})}, 1.0f, 0.5f);
    StepSeconds(3);
    EXPECT_TRUE(log.spawned.empty()) << "nothing before the level starts";

    LevelStarted(0, 3, 0).Invoke();
    StepSeconds(0.6f);
    ASSERT_EQ(log.spawned.size(), 1u);
    // The template's Grabbable says Player, so the Enemy seen here was set by the spawner.
    EXPECT_EQ(log.spawned[0]->GetComponent<Grabbable>()->Owner(), Owner::Enemy);

    LevelStarted(0, 3, 0).Invoke();  // a second routine beside the first
    StepSeconds(2.0f);
    // The first routine adds spawns at 1.5 and 2.5 s after the first level start. The second,
    // started at 0.6 s, adds them at 1.1 and 2.1 s. With the earlier one that makes 5.
    EXPECT_EQ(log.spawned.size(), 5u);
}

}  // namespace
