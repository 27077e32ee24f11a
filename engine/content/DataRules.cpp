/*
 * Asks loaded objects which data rules they break and keeps each distinct answer once, as a
 * warning in the log and an entry for the checker. CheckTree starts at the children of a holder,
 * CheckBelow passes each component to Check with a path made of object names, and Check formats
 * and stores the result. The record belongs to the current EngineContext, so Check, Broken and
 * Clear see the same entries only under the same context.
 */
#include "engine/content/DataRules.h"

#include <set>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
struct Reported {
    std::vector<ContentProblem> all;
    std::set<std::string> lines;  // a template built inside many others is reported once
};
Reported& State() {
    return EngineContext::Current().Get<Reported>();
}

// "Enemy/Hand" below the checked object's holder.
std::string PathOf(const Transform& t, const Transform& top) {
    std::string path = t.GetSceneObject().Name();
    for (const Transform* p = t.Parent(); p && p != &top; p = p->Parent())
        path = p->GetSceneObject().Name() + "/" + path;
    return path;
}

void CheckBelow(const Transform& t, const Transform& top, const std::string& file) {
    for (const auto& component : t.GetSceneObject().Components())
        DataRules::Check(*component, file, PathOf(t, top) + ":" + component->ClassName());
    for (const Transform* child : t.Children()) CheckBelow(*child, top, file);
}
}  // namespace

void DataRules::Check(const Object& object, const std::string& file, const std::string& where) {
    std::vector<std::string> broken;
    object.BrokenDataRules(broken);
    for (std::string& rule : broken) {
        ContentProblem problem{file, where, std::move(rule)};
        std::string line = problem.ToString();
        // The whole line is the key: the same rule at the same place in the same file is dropped,
        // while another file or path counts as new.
        if (!State().lines.insert(line).second) continue;
        Log::Warning(line);
        State().all.push_back(std::move(problem));
    }
}

void DataRules::CheckTree(const Transform& parent, const std::string& file) {
    // The holder itself is not checked and stays out of the paths: a component of class Health on
    // Hand below Enemy is reported at "Enemy/Hand:Health".
    for (const Transform* child : parent.Children()) CheckBelow(*child, parent, file);
}

const std::vector<ContentProblem>& DataRules::Broken() {
    // This is the live list, so a later Check or Clear changes what the caller sees through the
    // reference.
    return State().all;
}

void DataRules::Clear() {
    State() = Reported{};
}

}  // namespace engine
