/*
 * Checks the order of component hooks by having them write text into one shared list and comparing
 * that list after each scene operation. Take returns the list and empties it, so an expectation
 * covers only what happened since the last Take. Some hooks run inside the call that causes them,
 * such as Awake on adding a component, while Start and the updates need a Step. The last tests
 * turn to when destruction takes effect, what refs answer afterwards and which objects the scene's
 * searches find.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

/// Writes "name.Hook" for every hook into a shared list; `onUpdate` lets a test act inside Update.
class Recorder : public Component {
public:
    // The list is held by reference so that all recorders of a test share it and the order between
    // different components shows.
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> onUpdate, onStart;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        // Runs after the note, so the hooks of anything it creates are listed behind this Start.
        // The check is needed because calling an empty std::function throws.
        if (onStart) onStart();
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { log_.push_back(tag_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string tag_;
};

// One physics step per frame (both 1/60 s), so every frame after a component's Start has a FixedUpdate.
class LifecycleTest : public test::WorldTest {
protected:
    void SetUp() override {
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = settings.headlessFrameDelta;
        MakeWorld(settings);
    }
    Recorder& Add(SceneObject& o, const std::string& tag) { return *o.AddComponent<Recorder>(log, tag); }
    Recorder& Make(const std::string& tag) { return Add(GetScene().CreateObject(tag), tag); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Hooks = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
    Recorder& a = Make("A");
    EXPECT_EQ(Take(), (Hooks{"A.Awake", "A.OnEnable"}));
    Step();
    // No FixedUpdate in the first frame: the physics step comes before the Start stage, and a
    // component that has not started is left out of it.
    EXPECT_EQ(Take(), (Hooks{"A.Start", "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Hooks{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    GetScene().Destroy(a.GetSceneObject());
    EXPECT_TRUE(Take().empty());  // destruction waits for the end of the frame
    Step();
    // An object marked for destruction still gets its whole frame; OnDisable and OnDestroy follow
    // after LateUpdate.
    EXPECT_EQ(Take(), (Hooks{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ObjectMadeInsideAnUpdateWakesAtOnceAndStartsNextFrame) {
    Recorder& a = Make("A");
    Step();
    Take();
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        Make("B");
    };
    Step();
    // B was made after this frame's Start stage, so it gets neither Update nor LateUpdate until it
    // has started.
    EXPECT_EQ(Take(), (Hooks{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    Step();
    // B starts after the physics step and so misses FixedUpdate once more. Each stage runs for
    // both components before the next stage begins.
    EXPECT_EQ(Take(),
              (Hooks{"A.FixedUpdate", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeInsideAStartStartsInTheSameFrame) {
    Recorder& a = Make("A");
    a.onStart = [&] { Make("B"); };
    Take();
    Step();
    // The Start stage also takes in components added while it runs, so B joins this frame's
    // Update.
    EXPECT_EQ(Take(), (Hooks{"A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, CreationBatchWakesEachComponentAfterTheWholeBatchIsBuilt) {
    {
        // Hooks are held back while this object lives and run when the block closes, which is why
        // the batch has a scope of its own.
        Scene::CreationBatch batch(GetScene());
        SceneObject& parent = GetScene().CreateObject("P");
        Add(parent, "P1");
        SceneObject& child = GetScene().CreateObject("C", &parent.GetTransform());
        Add(child, "C1");
        // Added to the parent after the child's component, so the expected order tells creation
        // order apart from going object by object.
        Add(parent, "P2");
        EXPECT_TRUE(log.empty());
    }
    // Creation order, Awake then OnEnable per component.
    EXPECT_EQ(Take(),
              (Hooks{"P1.Awake", "P1.OnEnable", "C1.Awake", "C1.OnEnable", "P2.Awake", "P2.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    SceneObject& o = GetScene().CreateObject("A");
    // Must come before Add: a component added to an active object wakes at once.
    o.SetActive(false);
    Add(o, "A");
    Step();
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Hooks{"A.Start", "A.Update", "A.LateUpdate"}));
    o.SetActive(false);
    o.SetActive(true);
    // Both hooks ran inside the SetActive calls, with no frame stepped.
    EXPECT_EQ(Take(), (Hooks{"A.OnDisable", "A.OnEnable"}));  // no second Awake or Start
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoOnDestroy) {
    SceneObject& o = GetScene().CreateObject("A");
    o.SetActive(false);
    Add(o, "A");
    GetScene().Destroy(o);
    Step();
    // Without an Awake there is no OnDisable or OnDestroy either, so the list stays empty.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndComesBackWithoutStartingAgain) {
    Recorder& a = Make("A");
    Step();
    Take();
    a.SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Hooks{"A.OnDisable"}));
    a.SetEnabled(true);
    Step();
    // FixedUpdate is back in the very first frame, unlike for a new component, because this one
    // has already started.
    EXPECT_EQ(Take(), (Hooks{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedSubtreeDisablesEverythingBeforeAnyOnDestroy) {
    SceneObject& parent = GetScene().CreateObject("P");
    Add(parent, "P");
    SceneObject& child = GetScene().CreateObject("C", &parent.GetTransform());
    Add(child, "C");
    Take();
    GetScene().DestroyImmediate(parent);
    // Destruction goes over the subtree twice, parent before child each time, so both components
    // are already disabled when the first OnDestroy runs.
    EXPECT_EQ(Take(), (Hooks{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Recorder& a = Make("A");
    GetScene().Destroy(a.GetSceneObject(), 0.5f);
    // 0.5 s is 30 frames: after 29 the object must still exist, and the next one removes it.
    Step(29);
    Take();
    EXPECT_EQ(GetScene().ObjectCount(), 1u);
    Step(1);
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, RefsTestFalseOnceTheTargetIsDestroyed) {
    SceneObject& parent = GetScene().CreateObject("P");
    SceneObject& child = GetScene().CreateObject("C", &parent.GetTransform());
    Recorder& r = Add(child, "C");
    // Only the parent is destroyed below, so the refs to the child, its component and its
    // transform check that destruction reaches them through the hierarchy. `copy` checks the same
    // for a ref converted to the base class.
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> componentRef(r);
    Ref<Transform> transformRef(child.GetTransform());
    Ref<Component> copy = componentRef;

    GetScene().Destroy(parent);
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    EXPECT_EQ(componentRef.Get(), &r);
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(copy);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(parentRef == childRef);  // two destroyed refs are equal: both none

    // Starts out empty and gets its target by assignment; it must notice the destruction just as a
    // ref built from the object does.
    Ref<SceneObject> assigned;
    {
        SceneObject& later = GetScene().CreateObject("Later");
        assigned = Ref<SceneObject>(later);
        GetScene().DestroyImmediate(later);
    }
    EXPECT_FALSE(assigned);
}

TEST_F(LifecycleTest, RefOutlivesTheWholeScene) {
    Ref<SceneObject> ref(GetScene().CreateObject("A"));
    // Replaces the whole world, so the object goes together with its scene instead of through a
    // Destroy call.
    MakeWorld({});
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsInCreationOrderAndSkipsInactiveObjects) {
    Recorder& a = Make("A");
    Recorder& b = Make("B");
    Recorder& c = Make("C");
    b.GetSceneObject().SetActive(false);
    EXPECT_EQ(GetScene().FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&a, &c}));
    // Passing true includes inactive objects, and B keeps its place in creation order.
    EXPECT_EQ(GetScene().FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&a, &b, &c}));
    // B exists but is inactive, and a search by name skips it as well.
    EXPECT_EQ(GetScene().Find("B"), nullptr);
    c.GetSceneObject().SetTag("Player");
    EXPECT_EQ(GetScene().FindWithTag("Player"), &c.GetSceneObject());
    // A tag's id answers as its name does, and follows a change of tag.
    const int player = SceneObject::TagId("Player");
    // The string is put together at run time, so the id must depend on the text and not on the
    // address of a literal.
    EXPECT_EQ(player, SceneObject::TagId(std::string("Play") + "er"));
    EXPECT_NE(player, SceneObject::TagId("MainCamera"));
    EXPECT_TRUE(c.GetSceneObject().CompareTag(player));
    // An object that was not given a tag answers to "Untagged".
    EXPECT_TRUE(a.GetSceneObject().CompareTag(SceneObject::TagId("Untagged")));
    c.GetSceneObject().SetTag("MainCamera");
    EXPECT_FALSE(c.GetSceneObject().CompareTag(player));
    EXPECT_TRUE(c.GetSceneObject().CompareTag(SceneObject::TagId("MainCamera")));
}

}  // namespace
