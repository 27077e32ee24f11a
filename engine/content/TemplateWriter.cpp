/*
 * Turns a live object tree into JSON, depth first: each object becomes a node with its placement,
 * its components and its child nodes. The tree's root is passed down the whole recursion, because
 * names and references are worked out relative to it. While fields are written, a callback turns
 * an object they point to into a path from that root, or into an empty text when the target lies
 * elsewhere.
 */
#include "engine/content/TemplateWriter.h"

#include "engine/content/ClassLookup.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/JsonValues.h"
#include "engine/content/LayerNames.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// Strips the suffix from the root only, and only if some name remains: "Door(Clone)" becomes
// "Door", while a root named just "(Clone)" keeps its name.
std::string DataName(const SceneObject& object, const SceneObject& root) {
    std::string name = object.Name();
    std::string suffix = kCloneSuffix;
    if (&object == &root && name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

// "Root/Child/Grandchild" for objects inside the tree, empty outside it.
std::string PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path;
    // Climbs from the object towards the root, putting each name in front: "Hand", then
    // "Arm/Hand", then "Root/Arm/Hand". Running out of parents before meeting the root means the
    // object is outside the tree.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const SceneObject& o = t->GetSceneObject();
        path = path.empty() ? DataName(o, root) : DataName(o, root) + "/" + path;
        if (&o == &root) return path;
    }
    return {};
}

std::string NameReference(const Object& target, const SceneObject& root) {
    std::string path;
    if (auto* object = dynamic_cast<const SceneObject*>(&target)) {
        path = PathOf(*object, root);
    } else if (auto* c = dynamic_cast<const Component*>(&target)) {
        path = PathOf(c->GetSceneObject(), root);
        // A component adds its class after a colon, as in "Root/Arm:Camera"; a transform with an
        // empty class name is written as "Transform".
        if (!path.empty())
            path +=
                std::string(":") +
                (&c->GetSceneObject().GetTransform() == c && !*c->ClassName() ? "Transform" : c->ClassName());
    }
    if (path.empty())
        Log::Warning("[TemplateWriter] A reference to \"" + target.Name() +
                     "\" outside the tree is written as null");
    return path;
}

json WriteNode(const SceneObject& object, const SceneObject& root) {
    json node = json::object();
    node["name"] = DataName(object, root);
    if (!object.ActiveSelf()) node["active"] = false;
    if (object.Layer() != 0) {
        std::string layer = LayerNames::NameOf(object.Layer());
        // A layer without a name is kept by its number.
        node["layer"] = layer.empty() ? json(object.Layer()) : json(layer);
    }
    if (object.Tag() != "Untagged") node["tag"] = object.Tag();
    if (object.KeepAcrossLoads()) node["keepAcrossLoads"] = true;

    auto namer = [&root](const Object& target) { return NameReference(target, root); };
    Transform& t = object.GetTransform();
    json transform = {{"position", JsonValues::Write(t.LocalPosition())},
                      {"rotation", JsonValues::Write(t.LocalRotation())},
                      {"scale", JsonValues::Write(t.LocalScale())}};
    // A transform of another registered class puts its fields beside position, rotation and scale,
    // whereas components get a "fields" object of their own.
    if (const TypeInfo* type = ClassLookup::Find(t.ClassName()); type && type->name != "Transform") {
        transform["class"] = type->name;
        JsonFieldWriter(transform, namer).Write(t, type);
    }
    node["transform"] = std::move(transform);

    json components = json::array();
    for (auto& c : object.Components()) {
        // The transform may be listed among the components; it is already written above.
        if (c.get() == &t) continue;
        const TypeInfo* type = ClassLookup::Find(c->ClassName());
        if (!type) {
            Log::Warning("[TemplateWriter] " + object.Name() +
                         ": a component of no registered class is left out");
            continue;
        }
        // nlohmann builds an object, not an array, from a list of pairs that each start with a
        // string.
        json entry = {{"class", type->name}};
        if (!c->Enabled()) entry["enabled"] = false;
        json fields = json::object();
        JsonFieldWriter(fields, namer).Write(*c, type);
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);

    json children = json::array();
    for (Transform* child : t.Children()) children.push_back(WriteNode(child->GetSceneObject(), root));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

json TemplateWriter::Write(const SceneObject& root) {
    return {{"class", "Template"}, {"root", WriteNode(root, root)}};
}

}  // namespace engine
