/*
 * Checks that a search by type through the scene never answers from an outdated memory. The tests
 * alternate between changing the scene and searching it, since a remembered result can only go
 * wrong when a search came before the change. Each comparison is on whole vectors of pointers, so
 * order and absence count as much as presence. Bases() leaves out inactive objects, as it calls
 * the search without the flag that includes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// The type searches remember what they found until the component list changes; every change must
// show in the very next search, in creation order.
class TypeSearchTest : public test::WorldTest {
protected:
    template <class T>
    T& Make(const char* name) {
        return *GetScene().CreateObject(name).AddComponent<T>();
    }
    std::vector<Base*> Bases() { return GetScene().FindObjectsOfType<Base>(); }
};

TEST_F(TypeSearchTest, EveryChangeOfTheComponentsShowsInTheNextSearch) {
    Base& a = Make<Base>("A");
    Make<Other>("O");
    Derived& d = Make<Derived>("D");
    EXPECT_EQ(Bases(), (std::vector<Base*>{&a, &d})) << "a derived class is found through its base";
    EXPECT_EQ(GetScene().FindObjectOfType<Derived>(), &d);

    Base& b = Make<Base>("B");  // added after the searches above
    EXPECT_EQ(Bases(), (std::vector<Base*>{&a, &d, &b}));

    // Removes only the component; the object named D stays in the scene without it.
    GetScene().DestroyImmediate(d);
    EXPECT_EQ(Bases(), (std::vector<Base*>{&a, &b}));
    EXPECT_EQ(GetScene().FindObjectOfType<Derived>(), nullptr);

    GetScene().Destroy(a.GetSceneObject());
    EXPECT_EQ(Bases(), (std::vector<Base*>{&a, &b})) << "a deferred destroy waits for the end of the frame";
    Step();  // the end of frame frees it and compacts the list
    EXPECT_EQ(Bases(), (std::vector<Base*>{&b}));
    Base& c = Make<Base>("C");
    EXPECT_EQ(Bases(), (std::vector<Base*>{&b, &c}));

    // Switching an object off adds or removes no component, yet the next search must leave it out.
    c.GetSceneObject().SetActive(false);
    EXPECT_EQ(Bases(), (std::vector<Base*>{&b}));
    EXPECT_EQ(GetScene().FindObjectsOfType<Base>(true), (std::vector<Base*>{&b, &c}));
    c.GetSceneObject().SetActive(true);
    EXPECT_EQ(Bases(), (std::vector<Base*>{&b, &c}));
}

TEST_F(TypeSearchTest, ATreeDestroyedAtOnceLeavesNoneOfItsComponents) {
    EXPECT_TRUE(Bases().empty());  // searched before anything exists
    SceneObject& parent = GetScene().CreateObject("Parent");
    Base* onParent = parent.AddComponent<Base>();
    // The parent's transform makes Child part of the tree, so destroying Parent must take onChild
    // along, while After stands outside and survives.
    SceneObject& child = GetScene().CreateObject("Child", &parent.GetTransform());
    Derived* onChild = child.AddComponent<Derived>();
    Base& after = Make<Base>("After");
    EXPECT_EQ(Bases(), (std::vector<Base*>{onParent, onChild, &after}));
    GetScene().DestroyImmediate(parent);
    EXPECT_EQ(Bases(), (std::vector<Base*>{&after}));
    EXPECT_EQ(GetScene().FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(GetScene().FindObjectsOfType<Other>(true), std::vector<Other*>{})
        << "first searched after the destroy";
}

TEST_F(TypeSearchTest, ScenesDoNotShareWhatTheyFound) {
    Base& a = Make<Base>("A");
    EXPECT_EQ(Bases(), (std::vector<Base*>{&a}));
    // A result kept outside the scene would still hold a from the old scene here.
    MakeWorld({});  // a new application, a new scene
    EXPECT_TRUE(Bases().empty());
    Base& b = Make<Base>("B");
    EXPECT_EQ(Bases(), (std::vector<Base*>{&b}));
}

}  // namespace
