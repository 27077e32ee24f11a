/*
 * Checks that physics components can be configured from JSON through their type descriptions.
 * Build looks up each class by name, creates the component and lets the type's describe function
 * walk its fields, while JsonFields fills those that the JSON mentions. Only then is the component
 * attached to its object. The test builds four objects this way, steps the world and checks both
 * the stored settings and the resulting behaviour.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/PlainFieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace test {
namespace {

using namespace engine;
using Json = nlohmann::json;

// Fills described fields from a JSON object the way template data does (only the field kinds the
// physics components use).
class JsonFields : public PlainFieldVisitor<JsonFields> {
public:
    // Keeps only a reference, so the JSON object must outlive the visitor.
    explicit JsonFields(const Json& data) : data_(data) {}
    // A field missing from the JSON keeps the value the component was constructed with, which is
    // how defaults survive. Vectors are read as arrays of three numbers, and a type matching
    // neither branch is left untouched.
    template <class T>
    void Plain(std::string_view name, T& v) {
        const Json* j = Find(name);
        if (!j) return;
        if constexpr (std::is_same_v<T, Vector3>)
            v = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
        else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
            v = j->get<T>();
    }
    // Enum values are written by name in the JSON and looked up in the described entries. A name
    // that matches no entry leaves the value as it was.
    void EnumField(std::string_view name, long long& v, const EnumEntry* entries, size_t count) override {
        if (const Json* j = Find(name))
            for (size_t i = 0; i < count; ++i)
                if (entries[i].name == j->get<std::string>()) v = entries[i].value;
    }
    // References, arrays and nested structs are not read. Returning false from the Begin methods
    // reports that there is nothing to enter.
    void SceneRefField(std::string_view, RefSlot&, const TypeInfo*, bool) override {}
    void AssetRefField(std::string_view, RefSlot&, const TypeInfo*) override {}
    bool BeginArray(std::string_view, size_t&) override { return false; }
    void EndArray() override {}
    bool BeginStruct(std::string_view) override { return false; }
    void EndStruct() override {}
    // Tells describe functions that values flow into the component, not out of it.
    bool IsReading() const override { return true; }

private:
    // Returns a pointer into the JSON itself, or null when the key is absent.
    const Json* Find(std::string_view name) {
        auto it = data_.find(std::string(name));
        return it == data_.end() ? nullptr : &*it;
    }
    const Json& data_;
};

// Builds an object from {"position": [...], "components": [{"class": "...", ...fields}]}.
SceneObject& Build(Scene& scene, const Json& data) {
    // The batch lives until the function returns, so the object, its position and all its
    // components are set up within it.
    Scene::CreationBatch batch(scene);
    SceneObject& o = scene.CreateObject(data.value("name", "Object"));
    // Position and components must be present, because the const operator[] of the JSON library
    // requires the key to exist. Only the name has a fallback.
    auto p = data["position"];
    o.GetTransform().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    for (const Json& c : data["components"]) {
        const TypeInfo* type = TypeRegistry::Find(c["class"].get<std::string>());
        // ASSERT_NE would need a function returning void, so the failure is recorded here and the
        // unknown class is then skipped.
        EXPECT_NE(type, nullptr) << c["class"];
        if (!type) continue;
        std::unique_ptr<Component> component = TypeRegistry::CreateComponent(*type);
        JsonFields fields(c);
        // The fields are filled before the component is attached, so the object receives it
        // already configured.
        type->describe(component.get(), fields);
        o.AddComponent(std::move(component));
    }
    return o;
}

TEST_F(PhysicsTest, TemplateDataConfiguresBodiesAndColliders) {
    // The types must be registered first, or Build could not find the classes by name.
    RegisterPhysicsTypes();
    // A box 1 high centred at -0.5 puts the floor's top at y = 0.
    Build(GetScene(), Json::parse(R"({"name": "Floor", "position": [0, -0.5, 0],
        "components": [{"class": "BoxCollider", "size": [20, 1, 30]}]})"));
    SceneObject& held = Build(GetScene(), Json::parse(R"({"name": "Held", "position": [-2, 1, 0],
        "components": [{"class": "Rigidbody", "mass": 2, "isKinematic": true, "collisionDetectionMode": "Discrete"},
                       {"class": "SphereCollider", "radius": 0.25, "center": [0, 0.5, 0]}]})"));
    // No detection mode is given here, so the check below sees the default. Direction 2 lays the
    // capsule along z.
    SceneObject& dropped = Build(GetScene(), Json::parse(R"({"name": "Dropped", "position": [2, 1, 0],
        "components": [{"class": "Rigidbody", "drag": 0.5, "useGravity": true},
                       {"class": "CapsuleCollider", "radius": 0.2, "height": 1.0, "direction": 2}]})"));
    SceneObject& zone = Build(GetScene(), Json::parse(R"({"name": "Zone", "position": [0, 3, 0],
        "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "MeshCollider", "convex": true}]})"));
    Step(90);

    Rigidbody* heldBody = held.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(heldBody->Mass(), 2);
    EXPECT_TRUE(heldBody->IsKinematic());
    EXPECT_EQ(heldBody->GetCollisionDetectionMode(), CollisionDetectionMode::Discrete);
    // Still at its starting place after 90 steps, so the kinematic flag took effect in the
    // simulation and not just in the getter.
    EXPECT_EQ(held.GetTransform().Position(), Vector3(-2, 1, 0));
    EXPECT_EQ(held.GetComponent<SphereCollider>()->Center(), Vector3(0, 0.5f, 0));

    Rigidbody* droppedBody = dropped.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(droppedBody->Drag(), 0.5f);
    EXPECT_EQ(droppedBody->GetCollisionDetectionMode(), CollisionDetectionMode::Continuous) << "the default";
    EXPECT_EQ(dropped.GetComponent<CapsuleCollider>()->Direction(), 2);
    // A capsule lying along z rests on its side: centre one radius above the floor.
    EXPECT_NEAR(dropped.GetTransform().Position().y, 0.2f, 0.01f);

    EXPECT_TRUE(zone.GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_TRUE(zone.GetComponent<MeshCollider>()->Convex());
    RaycastHit hit;
    // The sphere's centre is at 1 + 0.5 = 1.5 and its radius is 0.25, so its top is at 1.75. This
    // shows that the offset and radius from the JSON reached the collision shape.
    EXPECT_TRUE(Physics::Raycast({-2, 3, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f) << "the held sphere, raised by its centre offset";
}

}  // namespace
}  // namespace test
