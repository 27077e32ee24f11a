/*
 * Builds scene objects from JSON node trees, nested templates and model files in two phases. The
 * build calls create objects, transforms and components at once but only queue the component
 * fields and overrides. Finish then reads those, when every object exists and a reference may
 * point forward or back. Queued jobs point into the JSON they came from, so that JSON and the
 * built objects must stay alive until Finish. Names are looked up per file through a Scope, which
 * keeps a nested template's names apart from those of the file using it. Faults go to the problem
 * list and building carries on with the rest.
 */
#include "engine/content/ObjectTreeBuilder.h"

#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ClassLookup.h"
#include "engine/content/ContentCheckCache.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/DataRules.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonValues.h"
#include "engine/content/ModelTree.h"
#include "engine/content/Template.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

const char* const kNodeKeys[] = {"name",      "active",     "layer",   "tag", "keepAcrossLoads",
                                 "transform", "components", "children"};
// An instance takes every plain node key plus "template" and "overrides"; on a node without
// "template", "overrides" is reported as unknown.
const char* const kInstanceKeys[] = {"template",        "name",      "active",     "layer",    "tag",
                                     "keepAcrossLoads", "transform", "components", "children", "overrides"};
// These keys are read by name in CreateObject and ApplyTransform. Any other key in a "transform"
// object is handed to the field reader as a field of the transform's class, so a new hand-read key
// must be added here too.
const char* const kTransformKeys[] = {"class", "position", "rotation", "scale"};

template <size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Splits "Path/To/Object:Class" into the object path and the class name (empty when none).
void SplitReference(std::string_view reference, std::string_view& objectPath, std::string_view& className) {
    // The last colon splits: "Arm/Hand:Light" gives "Arm/Hand" and "Light", "Arm/Hand" gives an
    // empty class, and ":Light" gives an empty path. Both results are views into the reference, so
    // its text must outlive them.
    size_t colon = reference.rfind(':');
    objectPath = colon == std::string_view::npos ? reference : reference.substr(0, colon);
    className = colon == std::string_view::npos ? std::string_view{} : reference.substr(colon + 1);
}

// An object's own transform answers to "Transform" by identity, because its ClassName may be empty
// and then could not be looked up. Everything else is matched through IsA, so naming a base class
// also finds components derived from it.
bool ComponentIs(const Component& c, const SceneObject& owner, const TypeInfo& type) {
    if (&c == &owner.GetTransform() && type.name == "Transform") return true;
    const TypeInfo* own = ClassLookup::Find(c.ClassName());
    return own && own->IsA(&type);
}

// Points the slot at the first component of `object` that fits the field (and the named class, if any).
bool SetToComponent(SceneObject& object, std::string_view className, RefSlot& slot, const TypeInfo* fieldType,
                    std::string_view reference, std::string& error) {
    // Stays null when the reference names no class; the slot alone then decides which component
    // fits.
    const TypeInfo* named = nullptr;
    if (!className.empty()) {
        named = ClassLookup::Find(className);
        if (!named) {
            error = "dangling reference \"" + std::string(reference) + "\": unknown class \"" +
                    std::string(className) + "\"";
            return false;
        }
    }
    for (auto& c : object.Components()) {
        if (named && !ComponentIs(*c, object, *named)) continue;
        // A refusal by the slot is not yet an error: a later component of the same object may
        // still fit the field.
        if (slot.Set(c.get())) return true;
    }
    std::string wanted =
        named ? named->name : (fieldType && !fieldType->name.empty() ? fieldType->name : "fitting");
    error =
        "dangling reference \"" + std::string(reference) + "\": the object has no " + wanted + " component";
    return false;
}

// Whether a registered component class makes transforms (RectTransform); remembered per class.
bool IsTransformClass(const TypeInfo& type) {
    static std::vector<std::pair<const TypeInfo*, bool>> known;
    for (auto& [t, is] : known)
        if (t == &type) return is;
    // The type data is not asked whether a class is a transform, so one throwaway component is
    // made and cast. A class that yields no component counts as not a transform. The answer is
    // kept by the TypeInfo's address, so each class is probed once.
    std::unique_ptr<Component> probe = TypeRegistry::CreateComponent(type);
    bool is = dynamic_cast<Transform*>(probe.get()) != nullptr;
    known.emplace_back(&type, is);
    return is;
}

// The index of the first component entry whose class is a transform class, or -1.
int TransformEntryOf(const json& node) {
    auto list = node.find("components");
    if (list == node.end() || !list->is_array()) return -1;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Malformed entries are passed over without a message here, because AddComponents walks
        // the same list later and reports them.
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) continue;
        const TypeInfo* type = ClassLookup::Find(entry["class"].get<std::string>());
        // The kind is tested first so that an asset class is never handed to CreateComponent.
        if (type && type->kind == TypeKind::Component && IsTransformClass(*type)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Resolves the references written in one file. Only top-level objects are listed; anything deeper
// is reached by a path that starts at one of them.
struct ObjectTreeBuilder::Scope : SceneScope {
    // Top-level objects of one file, by the names that file gives them.
    std::vector<std::pair<std::string, SceneObject*>> roots;

    // The first segment picks a root and the rest is searched below it: "Car/Wheel/Rim" looks for
    // "Wheel/Rim" under the root "Car". If several roots share the name, one without the remaining
    // path is passed over and the next is tried; a bare name takes the first.
    SceneObject* FindObject(std::string_view objectPath) const {
        size_t slash = objectPath.find('/');
        std::string_view head = objectPath.substr(0, slash);
        for (auto& [name, object] : roots) {
            if (name != head) continue;
            if (slash == std::string_view::npos) return object;
            if (Transform* t = object->GetTransform().Find(std::string(objectPath.substr(slash + 1))))
                return &t->GetSceneObject();
        }
        return nullptr;
    }

    bool Resolve(std::string_view reference, RefSlot& slot, const TypeInfo* type, bool wantsObject,
                 std::string& error) const override {
        std::string_view objectPath, className;
        SplitReference(reference, objectPath, className);
        SceneObject* object = FindObject(objectPath);
        if (!object) {
            error = "dangling reference \"" + std::string(reference) + "\": no object \"" +
                    std::string(objectPath) + "\"";
            return false;
        }
        if (wantsObject) {
            // A class name after the colon asks for a component, which an object field cannot
            // hold, so it is reported rather than ignored.
            if (!className.empty()) {
                error = "\"" + std::string(reference) + "\" names a component, but the field holds an object";
                return false;
            }
            return slot.Set(object);
        }
        return SetToComponent(*object, className, slot, type, reference, error);
    }
};

// One deferred read of JSON fields. There are two kinds: a component's own fields, with component
// and type set, and an override, with instance and target set. Finish tells them apart by whether
// instance is null.
struct ObjectTreeBuilder::FillJob {
    Component* component = nullptr;  // set for a component's own fields
    const TypeInfo* type = nullptr;
    // Borrowed from the parsed JSON, not copied, so the document must not be changed or freed
    // before Finish.
    const json* fields = nullptr;
    std::string file;
    std::string path;
    const Scope* scope = nullptr;  // resolves the references in the fields
    // Overrides: the target is found when the job runs.
    SceneObject* instance = nullptr;
    const Scope* inner = nullptr;
    std::string target;
};

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, ContentProblems& problems)
    : scene_(scene), problems_(problems) {}
// Defaulted here and not in the header because Scope and FillJob, which the members hold, are
// complete types only in this file.
ObjectTreeBuilder::~ObjectTreeBuilder() = default;

// Checks a file by really building it in a throwaway scene, under an inactive holder object. A
// file already noted as passed returns at once, without calling build.
void ObjectTreeBuilder::CheckByBuilding(const std::string& file, ContentProblems& problems,
                                        const std::function<void(ObjectTreeBuilder&, Transform*)>& build) {
    if (ContentCheckCache::Passed(file)) return;  // built cleanly from these very files before
    // Both counts are taken before building, since the two lists may already hold entries from
    // other files; the pass is judged by whether either one grew.
    const size_t faults = problems.Count(), rules = DataRules::Broken().size();
    Scene scratch;
    SceneObject& holder = scratch.CreateObject("ContentCheck");
    holder.SetActive(false);
    ObjectTreeBuilder builder(scratch, problems);
    build(builder, &holder.GetTransform());
    // Without this the check would miss whatever shows up only when the queued jobs run: bad field
    // values, dangling references and overrides with no target.
    builder.Finish();
    if (problems.Empty()) DataRules::CheckTree(holder.GetTransform(), file);
    if (problems.Count() == faults && DataRules::Broken().size() == rules)
        ContentCheckCache::NotePassed(file);
}

// Callers and queued jobs keep the address of the scope while more scopes are added, so scopes_
// must be a container that does not move its elements as it grows.
ObjectTreeBuilder::Scope& ObjectTreeBuilder::NewScope() {
    return scopes_.emplace_back();
}

// Builds one root in a scope of its own. The component fields are still unread on return; they are
// filled by Finish. Gives null when the root could not be built, with the reason in the problem
// list.
SceneObject* ObjectTreeBuilder::BuildTemplate(const json& root, const std::string& file,
                                              const std::string& path, Transform* parent) {
    Scope& scope = NewScope();
    return BuildNode(root, file, path, parent, scope, true);
}

std::vector<SceneObject*> ObjectTreeBuilder::BuildScene(const json& objects, const std::string& file,
                                                        const std::string& path, Transform* parent) {
    std::vector<SceneObject*> out;
    // A wrong shape is one problem and an empty result, not a failure that stops the caller.
    if (!objects.is_array()) {
        problems_.Add(file, path, "expected a list of objects, found " + JsonValues::KindOf(objects));
        return out;
    }
    // One scope serves the whole list, so any top-level object can refer to any other, whatever
    // their order. Entries that fail are reported and left out, so the result may be shorter than
    // the list and its indices need not match.
    Scope& scope = NewScope();
    for (size_t i = 0; i < objects.size(); ++i)
        if (SceneObject* o = BuildNode(objects[i], file, JsonPointerChild(path, i), parent, scope, true))
            out.push_back(o);
    return out;
}

// Builds one node and, through AddChildren, everything below it. `top` is true for the roots of a
// file, which are entered in the scope by name. The order matters: the object needs its transform
// before settings, components and children can be attached to it.
SceneObject* ObjectTreeBuilder::BuildNode(const json& node, const std::string& file, const std::string& path,
                                          Transform* parent, Scope& scope, bool top) {
    if (!node.is_object()) {
        problems_.Add(file, path, "expected an object node, found " + JsonValues::KindOf(node));
        return nullptr;
    }
    // The presence of "template" alone makes the node an instance, even if its value is bad.
    // Unknown keys are reported but do not stop the node from being built.
    bool isInstance = node.contains("template");
    for (auto& [key, value] : node.items())
        if (!(isInstance ? IsOneOf(key, kInstanceKeys) : IsOneOf(key, kNodeKeys)))
            problems_.Add(file, JsonPointerChild(path, key), "unknown key \"" + key + "\"");
    if (isInstance) return BuildInstance(node, file, path, parent, scope, top);

    // A class named in the "transform" object wins over the component list. With -1 here, a
    // transform class listed under "components" is no longer skipped by AddComponents, which
    // reports it as a second transform.
    int transformEntry =
        node.contains("transform") && node["transform"].is_object() && node["transform"].contains("class")
            ? -1
            : TransformEntryOf(node);
    SceneObject* object = CreateObject(node, file, path, parent, transformEntry);
    if (top) scope.roots.emplace_back(object->Name(), object);
    ApplyObjectSettings(*object, node, file, path);
    ApplyTransform(*object, node, file, path, transformEntry);
    AddComponents(*object, node, file, path, scope, transformEntry);
    AddChildren(*object, node, file, path, scope);
    return object;
}

// Builds the nested tree first and then lays the node's own settings, transform, components and
// children over its root. If the nested tree fails, the whole node is dropped, children included.
SceneObject* ObjectTreeBuilder::BuildInstance(const json& node, const std::string& file,
                                              const std::string& path, Transform* parent, Scope& scope,
                                              bool top) {
    const json& ref = node["template"];
    std::string refPath = JsonPointerChild(path, "template");
    if (!ref.is_string()) {
        problems_.Add(file, refPath, "expected a template's content path, found " + JsonValues::KindOf(ref));
        return nullptr;
    }
    // The nested tree gets its own scope, so a template's references find the template's objects
    // even when the outer file uses the same names.
    Scope& inner = NewScope();
    // A path whose asset class is Mesh is built from a model file, which has no JSON fields with
    // references and so leaves the inner scope empty.
    SceneObject* object = AssetDatabase::ClassOf(ref.get<std::string>()) == TypeInfoOf<Mesh>()
                              ? BuildModel(ref.get<std::string>(), file, refPath, parent)
                              : BuildNested(ref.get<std::string>(), file, refPath, parent, inner);
    if (!object) return nullptr;
    // Runs before the object is entered in the scope, so the outer file refers to the instance by
    // the name it gives it: a template root "Lamp" placed as "DeskLamp" is "DeskLamp" outside and
    // stays "Lamp" in the template's own scope.
    ApplyObjectSettings(*object, node, file, path);
    if (top) scope.roots.emplace_back(object->Name(), object);
    // The template already made the root's transform, so no component entry can supply it; -1
    // makes AddComponents treat a transform class in the list as an error.
    ApplyTransform(*object, node, file, path, -1);
    AddComponents(*object, node, file, path, scope, -1);
    AddChildren(*object, node, file, path, scope);
    // Queued last because jobs run in order. If the template's fields set a value to 1 and this
    // instance overrides it with 2, the component ends with 2; likewise an outer file's override
    // runs after one inside the template.
    QueueOverrides(*object, node, file, path, scope, inner);
    return object;
}

SceneObject* ObjectTreeBuilder::BuildNested(const std::string& contentPath, const std::string& file,
                                            const std::string& refPath, Transform* parent, Scope& inner) {
    std::string why;
    Template* nested = AssetDatabase::Load<Template>(contentPath, &why);
    if (!nested) {
        problems_.Add(file, refPath, why);
        return nullptr;
    }
    // Problems inside the template are reported against its own file and path, not the place that
    // uses it. The queued jobs point into the template's JSON, so it must stay loaded until
    // Finish.
    return BuildNode(nested->Root(), nested->ContentPath(), "/root", parent, inner, true);
}

// A model file named where a template would be: its node tree is the nested tree.
SceneObject* ObjectTreeBuilder::BuildModel(const std::string& contentPath, const std::string& file,
                                           const std::string& refPath, Transform* parent) {
    std::string why;
    if (!AssetDatabase::Load(contentPath, &why)) {  // checks the path and reports the file's faults once
        problems_.Add(file, refPath, why);
        return nullptr;
    }
    std::shared_ptr<Model> model;
    {
        // The loader returns no reason, so the log is captured while it runs and the first error
        // line becomes the reason. The inner block ends the capture before anything else happens.
        LogCapture capture;
        model = RenderAssets::LoadModel(ContentRoot::Normalize(contentPath));
        for (const LogEntry& line : capture.Entries())
            if (line.level == LogLevel::Error && why.empty()) why = line.message;
    }
    if (!model) {
        problems_.Add(file, refPath, "\"" + contentPath + "\" cannot be loaded as a model: " + why);
        return nullptr;
    }
    // The root takes the file name without folder or extension, so "props/crate.obj" gives
    // "crate"; a "name" on the instance replaces it afterwards.
    std::string name = std::filesystem::path(contentPath).stem().string();
    return &ModelTree::Build(scene_, *model, name, parent);
}

// Settles the transform's class before the object is made, since the object is created around its
// transform. It always returns an object: bad names and classes are reported and defaults used, so
// the rest of the node can still be checked.
SceneObject* ObjectTreeBuilder::CreateObject(const json& node, const std::string& file,
                                             const std::string& path, Transform* parent, int transformEntry) {
    // Kept when "name" is missing or has the wrong type, as a failed Read leaves its output
    // unchanged.
    std::string name = "Object";
    if (auto it = node.find("name"); it != node.end()) {
        std::string error;
        if (!JsonValues::Read(*it, name, error)) problems_.Add(file, JsonPointerChild(path, "name"), error);
    }
    std::unique_ptr<Transform> transform;
    auto t = node.find("transform");
    if (t != node.end() && t->is_object() && t->contains("class")) {
        const json& cls = (*t)["class"];
        std::string classPath = JsonPointerChild(JsonPointerChild(path, "transform"), "class");
        const TypeInfo* type = cls.is_string() ? ClassLookup::Find(cls.get<std::string>()) : nullptr;
        std::unique_ptr<Component> made = type ? TypeRegistry::CreateComponent(*type) : nullptr;
        // Ownership is released only once the cast has succeeded; otherwise `made` frees the
        // component and one of the branches below says why it was refused.
        if (dynamic_cast<Transform*>(made.get()))
            transform.reset(static_cast<Transform*>(made.release()));
        else if (!cls.is_string())
            problems_.Add(file, classPath, "expected a class name, found " + JsonValues::KindOf(cls));
        else if (!type)
            problems_.Add(file, classPath, "unknown class \"" + cls.get<std::string>() + "\"");
        else
            problems_.Add(file, classPath, "\"" + type->name + "\" is not a transform class");
    }
    // TransformEntryOf has already checked this entry's shape, class and kind, so nothing is
    // tested again. BuildNode passes an index only when "transform" names no class, so this never
    // replaces a transform made above.
    if (transformEntry >= 0) {
        const TypeInfo* type =
            ClassLookup::Find(node["components"][transformEntry]["class"].get<std::string>());
        transform.reset(static_cast<Transform*>(TypeRegistry::CreateComponent(*type).release()));
    }
    if (!transform) transform = std::make_unique<Transform>();
    return &scene_.CreateObjectWithTransform(std::move(name), std::move(transform), parent);
}

// Only keys present in the node are applied. On an instance, a missing "tag" or "layer" therefore
// leaves the value the template gave. Keys handled elsewhere fall through without a message.
void ObjectTreeBuilder::ApplyObjectSettings(SceneObject& object, const json& node, const std::string& file,
                                            const std::string& path) {
    std::string error;
    for (auto& [key, value] : node.items()) {
        std::string at = JsonPointerChild(path, key);
        // The text is shared by all keys and tested after each one, so a leftover from the last
        // key would be reported again for this one.
        error.clear();
        if (key == "name") {
            std::string name;
            if (JsonValues::Read(value, name, error)) object.SetName(name);
        } else if (key == "active") {
            bool active = true;
            if (JsonValues::Read(value, active, error)) object.SetActive(active);
        } else if (key == "layer") {
            int layer = 0;
            if (JsonValues::ReadLayer(value, layer, error)) object.SetLayer(layer);
        } else if (key == "tag") {
            std::string tag;
            if (JsonValues::Read(value, tag, error)) object.SetTag(tag);
        } else if (key == "keepAcrossLoads") {
            bool keep = false;
            if (JsonValues::Read(value, keep, error)) object.SetKeepAcrossLoads(keep);
        }
        // The name was already checked when the object was made.
        if (!error.empty() && key != "name") problems_.Add(file, at, error);
    }
}

// Takes values from two places: the fields of a transform class in the component list, then the
// "transform" object. The second is applied later, so it wins where both set the same value.
void ObjectTreeBuilder::ApplyTransform(SceneObject& object, const json& node, const std::string& file,
                                       const std::string& path, int transformEntry) {
    if (transformEntry >= 0) {
        // A transform class named in the component list ("RectTransform"): its fields are the entry's.
        const json& entry = node["components"][transformEntry];
        std::string at =
            JsonPointerChild(JsonPointerChild(path, "components"), static_cast<size_t>(transformEntry));
        // The entry accepts no "enabled" key, unlike the ones AddComponents reads.
        JsonValues::ReportUnknownKeys(entry, {"class", "fields"}, file, at, problems_);
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            // Read at once and not queued. The null scope means there is nothing to resolve
            // references against, so transform fields must not hold any.
            JsonFieldReader reader(*fields, file, JsonPointerChild(at, "fields"), problems_, nullptr);
            reader.Read(object.GetTransform(), ClassLookup::Find(object.GetTransform().ClassName()));
        }
    }
    auto it = node.find("transform");
    if (it == node.end()) return;
    std::string at = JsonPointerChild(path, "transform");
    if (!it->is_object()) {
        problems_.Add(file, at, "expected an object, found " + JsonValues::KindOf(*it));
        return;
    }
    // Each part is set only if present and readable. An instance giving just "position" keeps the
    // template's rotation and scale, and a bad rotation does not stop the scale from being
    // applied.
    Transform& t = object.GetTransform();
    std::string error;
    if (auto p = it->find("position"); p != it->end()) {
        Vector3 v;
        if (JsonValues::Read(*p, v, error))
            t.SetLocalPosition(v);
        else
            problems_.Add(file, JsonPointerChild(at, "position"), error);
    }
    if (auto r = it->find("rotation"); r != it->end()) {
        Quaternion q;
        if (JsonValues::Read(*r, q, error))
            t.SetLocalRotation(q);
        else
            problems_.Add(file, JsonPointerChild(at, "rotation"), error);
    }
    if (auto s = it->find("scale"); s != it->end()) {
        Vector3 v;
        if (JsonValues::Read(*s, v, error))
            t.SetLocalScale(v);
        else
            problems_.Add(file, JsonPointerChild(at, "scale"), error);
    }
    // Fields of a transform class of its own (rectangles), read now: they refer to nothing.
    const TypeInfo* type = *t.ClassName() ? ClassLookup::Find(t.ClassName()) : nullptr;
    JsonFieldReader reader(*it, file, at, problems_, nullptr);
    for (const char* key : kTransformKeys) reader.Skip(key);
    reader.Read(t, type);
}

// Creates the components now and queues their fields for Finish. A bad entry is reported and
// skipped, and the ones after it are still added.
void ObjectTreeBuilder::AddComponents(SceneObject& object, const json& node, const std::string& file,
                                      const std::string& path, Scope& scope, int transformEntry) {
    auto it = node.find("components");
    if (it == node.end()) return;
    std::string at = JsonPointerChild(path, "components");
    if (!it->is_array()) {
        problems_.Add(file, at, "expected a list of components, found " + JsonValues::KindOf(*it));
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // This entry has already become the object's transform, and ApplyTransform has read its
        // fields.
        if (static_cast<int>(i) == transformEntry) continue;
        const json& entry = (*it)[i];
        std::string here = JsonPointerChild(at, i);
        if (!entry.is_object()) {
            problems_.Add(file, here,
                          "expected a component {\"class\": ..., \"fields\": {...}}, found " +
                              JsonValues::KindOf(entry));
            continue;
        }
        JsonValues::ReportUnknownKeys(entry, {"class", "enabled", "fields"}, file, here, problems_);
        auto cls = entry.find("class");
        std::string classAt = JsonPointerChild(here, "class");
        if (cls == entry.end() || !cls->is_string()) {
            // A missing class is reported at the entry, a class that is not a string at the value
            // itself.
            problems_.Add(file, cls == entry.end() ? here : classAt, "missing component \"class\"");
            continue;
        }
        const TypeInfo* type = ClassLookup::Find(cls->get<std::string>());
        if (!type) {
            problems_.Add(file, classAt, "unknown class \"" + cls->get<std::string>() + "\"");
            continue;
        }
        if (type->kind != TypeKind::Component) {
            problems_.Add(file, classAt, "\"" + type->name + "\" is an asset class, not a component class");
            continue;
        }
        // Made before the two checks below, because only the component itself shows whether its
        // class is a transform. A null result fails the cast and is then reported as abstract.
        std::unique_ptr<Component> made = TypeRegistry::CreateComponent(*type);
        if (dynamic_cast<Transform*>(made.get())) {
            problems_.Add(
                file, classAt,
                "an object has one transform; this one already has a " +
                    std::string(*object.GetTransform().ClassName() ? object.GetTransform().ClassName()
                                                                   : "Transform"));
            continue;
        }
        if (!made) {
            problems_.Add(file, classAt, "\"" + type->name + "\" is an abstract class");
            continue;
        }
        Component* c = object.AddComponent(std::move(made));
        // Applied at once, since it refers to no other object; an entry without it keeps the
        // component's default.
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            bool on = true;
            std::string error;
            if (JsonValues::Read(*enabled, on, error))
                c->SetEnabled(on);
            else
                problems_.Add(file, JsonPointerChild(here, "enabled"), error);
        }
        // The job keeps a pointer to its fields, so an entry without "fields" needs an empty
        // object that outlives this call.
        static const json kNoFields = json::object();
        auto fields = entry.find("fields");
        FillJob job;
        job.component = c;
        job.type = type;
        job.fields = fields == entry.end() ? &kNoFields : &*fields;
        job.file = file;
        job.path = JsonPointerChild(here, "fields");
        job.scope = &scope;
        jobs_.push_back(std::move(job));
    }
}

void ObjectTreeBuilder::AddChildren(SceneObject& object, const json& node, const std::string& file,
                                    const std::string& path, Scope& scope) {
    auto it = node.find("children");
    if (it == node.end()) return;
    std::string at = JsonPointerChild(path, "children");
    if (!it->is_array()) {
        problems_.Add(file, at, "expected a list of objects, found " + JsonValues::KindOf(*it));
        return;
    }
    // Children share the file's scope but are not entered in it by name: a "Wheel" under the root
    // "Car" is found as "Car/Wheel", not as "Wheel".
    for (size_t i = 0; i < it->size(); ++i)
        BuildNode((*it)[i], file, JsonPointerChild(at, i), &object.GetTransform(), scope, false);
}

// Only the shape of "overrides" is checked here. Targets are looked up when the job runs, so they
// may also lie among the children and components that the instance itself added.
void ObjectTreeBuilder::QueueOverrides(SceneObject& instance, const json& node, const std::string& file,
                                       const std::string& path, Scope& outer, Scope& inner) {
    auto it = node.find("overrides");
    if (it == node.end()) return;
    std::string at = JsonPointerChild(path, "overrides");
    if (!it->is_object()) {
        problems_.Add(file, at,
                      "expected an object {\"Path:Class\": {fields}}, found " + JsonValues::KindOf(*it));
        return;
    }
    for (auto& [target, fields] : it->items()) {
        FillJob job;
        job.fields = &fields;
        job.file = file;
        job.path = JsonPointerChild(at, target);
        // References inside an override are resolved by the names of the file that wrote it, not
        // by those of the template.
        job.scope = &outer;
        job.instance = &instance;
        job.inner = &inner;
        job.target = target;
        jobs_.push_back(std::move(job));
    }
}

// Finds the target below the instance and reads the override's fields into it. A missing object,
// class or component is reported at the override's own path, and the other jobs still run.
void ObjectTreeBuilder::RunOverride(const FillJob& job) {
    std::string_view objectPath, className;
    SplitReference(job.target, objectPath, className);
    SceneObject* object = job.instance;
    // The path starts below the instance's root, unlike a reference, which begins with the root's
    // name. ":Light" means the root itself and "Arm/Hand:Light" the Hand under its Arm.
    if (!objectPath.empty()) {
        Transform* t = job.instance->GetTransform().Find(std::string(objectPath));
        object = t ? &t->GetSceneObject() : nullptr;
    }
    if (!object) {
        problems_.Add(job.file, job.path, "the template has no object \"" + std::string(objectPath) + "\"");
        return;
    }
    // A class is required here; unlike a reference, an override has no field type to choose a
    // component by.
    const TypeInfo* type = className.empty() ? nullptr : ClassLookup::Find(className);
    if (!type) {
        problems_.Add(job.file, job.path,
                      className.empty() ? "name the component to override: \"Path:Class\""
                                        : "unknown class \"" + std::string(className) + "\"");
        return;
    }
    for (auto& c : object->Components())
        if (ComponentIs(*c, *object, *type)) {
            // The component's own class is used for reading, not the one named, so an override
            // that names a base class can still set fields of the derived class. Only the first
            // match is changed.
            const TypeInfo* own = ClassLookup::Find(c->ClassName());
            JsonFieldReader reader(*job.fields, job.file, job.path, problems_, job.scope);
            reader.Read(*c, own ? own : type);
            return;
        }
    problems_.Add(job.file, job.path, "the object has no " + type->name + " component");
}

// Must be called once all trees are built; until then components hold their default field values.
// Jobs run in the order they were queued, which is what lets overrides come after the fields they
// replace.
void ObjectTreeBuilder::Finish() {
    for (const FillJob& job : jobs_) {
        if (job.instance) {
            RunOverride(job);
            continue;
        }
        JsonFieldReader reader(*job.fields, job.file, job.path, problems_, job.scope);
        reader.Read(*job.component, job.type);
    }
    // A second call does nothing unless more has been built since. The scopes are kept.
    jobs_.clear();
}

}  // namespace engine
