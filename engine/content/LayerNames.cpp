/*
 * Looks layer names up in a table held by the current EngineContext, which Names fills from
 * project.json on first use and again once Reload has lowered its loaded flag.
 */
#include "engine/content/LayerNames.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/ContentRoot.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Layers {
    std::vector<std::string> names;
    bool loaded = false;
};

std::vector<std::string> ReadLayers() {
    // Every return path hands back exactly 32 entries, so a missing file or a short list just
    // leaves the remaining layers unnamed.
    std::vector<std::string> names(32);
    std::ifstream in(ContentRoot::Resolve("project.json"));
    if (!in) return names;
    // With exceptions off, malformed JSON gives a discarded value, which fails the is_object test
    // below.
    nlohmann::json project = nlohmann::json::parse(in, nullptr, false);
    if (!project.is_object() || !project.contains("layers")) return names;
    const nlohmann::json& layers = project["layers"];
    if (!layers.is_array() || layers.size() > 32) {
        Log::Error("project.json: /layers: expected a list of at most 32 layer names");
        return names;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].is_string())
            names[i] = layers[i].get<std::string>();
        else
            Log::Error("project.json: /layers/" + std::to_string(i) + ": expected a layer name");
    }
    return names;
}
}  // namespace

std::vector<std::string>& LayerNames::Names() {
    Layers& layers = EngineContext::Current().Get<Layers>();
    if (!layers.loaded) {
        layers.names = ReadLayers();
        // Set even when reading failed, so a faulty file is not read and logged again on each
        // lookup.
        layers.loaded = true;
    }
    return layers.names;
}

int LayerNames::Find(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers are skipped, so an empty name gives -1; of two equal names the lower index
    // wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerNames::NameOf(int layer) {
    const auto& names = Names();
    return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : std::string();
}

void LayerNames::Reload() {
    EngineContext::Current().Get<Layers>().loaded = false;
}

}  // namespace engine
