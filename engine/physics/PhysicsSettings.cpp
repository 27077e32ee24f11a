/*
 * Builds physics settings from a project's JSON file, starting from the defaults and overwriting
 * only the fields that pass their checks. Load finds the "physics" object and hands it to small
 * readers, which report a bad field through Bad and leave its default alone, so one mistake does
 * not discard the rest.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

void Bad(const std::string& file, const std::string& path, const std::string& what) {
    Log::Warning("[Physics] " + file + ": physics." + path + " " + what + "; using the default");
}

// A missing key is silent; a wrong type or a value below min is reported and out stays as it was.
// With min 0.001, a value of 0.0005 is refused.
void ReadFloat(const Json& o, const char* key, float& out, const std::string& file, const std::string& path,
               float min) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number() || it->get<float>() < min)
        return Bad(file, path + key, "must be a number >= " + std::to_string(min));
    out = it->get<float>();
}

void ReadGravity(const Json& o, PhysicsSettings& s, const std::string& file) {
    auto it = o.find("gravity");
    if (it == o.end()) return;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        return Bad(file, "gravity", "must be [x, y, z]");
    s.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void ReadIgnoredPairs(const Json& o, PhysicsSettings& s, const std::string& file) {
    auto it = o.find("ignoreLayerCollisions");
    if (it == o.end()) return;
    if (!it->is_array()) return Bad(file, "ignoreLayerCollisions", "must be a list of [layerA, layerB]");
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& pair = (*it)[i];
        auto layer = [](const Json& j) {
            return j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32;
        };
        // The array and size tests come first, so the two elements are indexed only when they
        // exist.
        if (!pair.is_array() || pair.size() != 2 || !layer(pair[0]) || !layer(pair[1])) {
            Bad(file, "ignoreLayerCollisions[" + std::to_string(i) + "]", "must be two layers 0..31");
            // Only the faulty pair is skipped; the pairs after it still apply.
            continue;
        }
        s.SetLayersCollide(pair[0].get<int>(), pair[1].get<int>(), false);
    }
}

}  // namespace

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        // Both masks change together to keep the table symmetric: for layers 3 and 5, bit 5 of
        // layerMasks[3] and bit 3 of layerMasks[5]. The unsigned 1u keeps the shift well defined
        // for layer 31.
        layerMasks[a] |= 1u << b;
        layerMasks[b] |= 1u << a;
    } else {
        layerMasks[a] &= ~(1u << b);
        layerMasks[b] &= ~(1u << a);
    }
}

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& projectFile) {
    PhysicsSettings s;
    std::ifstream in(projectFile);
    if (!in) return s;
    std::string file = projectFile.string();
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("[Physics] " + file + " is not a JSON object; using the default physics settings");
        return s;
    }
    auto it = root.find("physics");
    if (it == root.end()) return s;
    if (!it->is_object()) {
        Log::Warning("[Physics] " + file + ": physics must be an object; using the default physics settings");
        return s;
    }
    const Json& p = *it;
    ReadGravity(p, s, file);
    ReadFloat(p, "fixedDeltaTime", s.fixedDeltaTime, file, "", 0.001f);
    if (auto sleep = p.find("sleepThreshold"); sleep != p.end()) {
        if (sleep->is_object()) {
            // The prefix goes only into the warning, which then names
            // physics.sleepThreshold.linear; the key is looked up inside the nested object.
            ReadFloat(*sleep, "linear", s.sleepLinearSpeed, file, "sleepThreshold.", 0);
            ReadFloat(*sleep, "angular", s.sleepAngularSpeed, file, "sleepThreshold.", 0);
        } else {
            Bad(file, "sleepThreshold", "must be {\"linear\", \"angular\"}");
        }
    }
    if (auto q = p.find("queriesHitTriggers"); q != p.end()) {
        if (q->is_boolean())
            s.queriesHitTriggers = q->get<bool>();
        else
            Bad(file, "queriesHitTriggers", "must be true or false");
    }
    ReadIgnoredPairs(p, s, file);
    return s;
}

}  // namespace engine
