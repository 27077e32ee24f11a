/*
 * Keeps the product information of the current engine context, starting from built-in defaults
 * that a JSON project file can override key by key. Load and the accessors work on the same
 * AppInfoState, so a loaded value shows in the next getter call.
 */
#include "engine/platform/AppInfo.h"
#include "engine/platform/ContentFolder.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct AppInfoState {
    std::string productName = "Splat Duel";
    std::string version = "0.0.0";
    std::string identifier = "com.splatstudio.splatduel";
    int targetFrameRate = 60;
    std::string renderPipeline;
};
AppInfoState& State() {
    return EngineContext::Current().Get<AppInfoState>();
}

// A missing key is silent, while an empty or non-text value logs a warning; in both cases out
// keeps what it had.
void ReadString(const nlohmann::json& root, const char* key, std::string& out, const std::string& file) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_string() && !it->get_ref<const std::string&>().empty())
        out = it->get<std::string>();
    else
        Log::Warning("[AppInfo] " + file + ": \"" + key + "\" must be a non-empty text; kept \"" + out +
                     "\"");
}
}  // namespace

bool AppInfo::Load(const std::filesystem::path& projectFile) {
    std::ifstream in(projectFile, std::ios::binary);
    const std::string file = projectFile.string();
    if (!in) {
        Log::Warning("[AppInfo] Cannot read " + file + "; using built-in product information");
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the same branch as a top-level array or number.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        Log::Warning("[AppInfo] " + file + " is not a JSON object; using built-in product information");
        return false;
    }
    AppInfoState& s = State();
    ReadString(root, "productName", s.productName, file);
    ReadString(root, "version", s.version, file);
    ReadString(root, "identifier", s.identifier, file);
    ReadString(root, "renderPipeline", s.renderPipeline, file);
    if (auto it = root.find("targetFrameRate"); it != root.end()) {
        // Read as 64 bits before the range check, so 5000000000 is rejected rather than cut down
        // to an int. 0, 1001 and 60.0 are refused too, the last because it is not an integer in
        // JSON terms.
        if (it->is_number_integer() &&
            (it->get<int64_t>() == -1 || (it->get<int64_t>() > 0 && it->get<int64_t>() <= 1000)))
            s.targetFrameRate = it->get<int>();
        else
            Log::Warning("[AppInfo] " + file + ": \"targetFrameRate\" must be -1 or 1..1000; kept " +
                         std::to_string(s.targetFrameRate));
    }
    // True means that the file held an object; single values may still have been refused with a
    // warning.
    return true;
}

std::filesystem::path AppInfo::DefaultProjectFile() {
    return ContentFolder::Path() / "project.json";
}

const std::string& AppInfo::ProductName() {
    return State().productName;
}
const std::string& AppInfo::Version() {
    return State().version;
}
const std::string& AppInfo::Identifier() {
    return State().identifier;
}
int AppInfo::TargetFrameRate() {
    return State().targetFrameRate;
}
void AppInfo::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
const std::string& AppInfo::RenderPipeline() {
    return State().renderPipeline;
}

}  // namespace engine
