#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// Asks its object for a Base while being destroyed: the answer must skip what is already destroyed.
class AsksOnDestroy : public Component {
public:
    void OnDestroy() override { seen.push_back(GetComponent<Base>()); }
    static inline std::vector<Base*> seen;
};

// GetComponent keeps each class's answer per object until the object's components change; every
// change must show in the very next lookup.
class ComponentLookupTest : public test::WorldTest {};

TEST_F(ComponentLookupTest, EveryChangeOfAnObjectsComponentsShowsInTheNextLookup) {
    SceneObject& o = GetScene().CreateObject("O");
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
    o.AddComponent<Other>();
    Derived* d = o.AddComponent<Derived>();
    EXPECT_EQ(o.GetComponent<Base>(), d) << "added after a lookup that found nothing";
    Base* b = o.AddComponent<Base>();
    EXPECT_EQ(o.GetComponent<Base>(), d) << "the first of two matches";
    EXPECT_EQ(o.GetComponent<Derived>(), d);

    GetScene().DestroyImmediate(*d);
    EXPECT_EQ(o.GetComponent<Base>(), b);
    EXPECT_EQ(o.GetComponent<Derived>(), nullptr);

    GetScene().Destroy(*b);
    Step();  // the end of frame destroys it
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
    EXPECT_NE(o.GetComponent<Other>(), nullptr);

    SceneObject& p = GetScene().CreateObject("P");
    Base* onP = p.AddComponent<Base>();
    EXPECT_EQ(p.GetComponent<Base>(), onP) << "objects do not share answers";
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
}

TEST_F(ComponentLookupTest, ComponentsAlreadyDestroyedAreNotFoundByLaterOnDestroyHooks) {
    AsksOnDestroy::seen.clear();
    SceneObject& o = GetScene().CreateObject("O");
    o.AddComponent<AsksOnDestroy>();
    Base* b = o.AddComponent<Base>();
    o.AddComponent<AsksOnDestroy>();
    EXPECT_EQ(o.GetComponent<Base>(), b);
    GetScene().DestroyImmediate(o);  // components are destroyed in order, each hook right after its flag
    EXPECT_EQ(AsksOnDestroy::seen, (std::vector<Base*>{b, nullptr}));
}

}  // namespace
