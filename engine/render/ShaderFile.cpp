// Shader::Load: the JSON shader description and its GLSL files.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as they are, carriage returns included. An empty file counts as read
// and gives an empty string.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// Replaces `#include "file"` lines with the file (relative to the including file), each file once.
bool ExpandIncludes(const fs::path& file, std::string& out, std::set<fs::path>& seen, std::string& error) {
    // Appends to `out` depth first, so an included file's text lands exactly where its #include
    // line stood. On failure `out` keeps what was added so far, and the caller must discard it.
    std::string text;
    if (!ReadText(file, text)) {
        error = "cannot read " + file.string();
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        auto pos = line.find("#include");
        // Only a line whose first non-blank text is #include counts as a directive; a
        // commented-out one such as `// #include "a.glsl"` is copied like any other line.
        if (pos != std::string::npos && line.find_first_not_of(" \t") == pos) {
            // For `#include "common.glsl"` the quotes are at 9 and 21, so substr(10, 11) yields
            // common.glsl. With no quotes both searches fail, and with a single quote a equals b;
            // both cases are errors.
            auto a = line.find('"', pos), b = line.rfind('"');
            if (a == std::string::npos || b <= a) {
                error = "bad #include in " + file.string();
                return false;
            }
            std::string why;
            fs::path inc = ContentFolder::ResolveBeside(file, line.substr(a + 1, b - a - 1), why);
            if (inc.empty()) {
                error = "#include in " + file.string() + ": " + why;
                return false;
            }
            // The canonical path makes different spellings of one file count as the same. It is
            // inserted before the recursion, so files that include each other do not recurse
            // forever.
            if (seen.insert(fs::weakly_canonical(inc)).second && !ExpandIncludes(inc, out, seen, error))
                return false;
            continue;
        }
        // getline removed the line end, so it is put back. A last line without one gets it as
        // well, which keeps it from joining the first line of whatever follows.
        out += line;
        out += '\n';
    }
    return true;
}

// Looks the string under `key` up in a table of names. A missing key succeeds and leaves `value`
// alone, so the RenderState default stays in force.
template <class E, size_t N>
bool ParseEnum(const json& j, const char* key, const std::pair<const char*, E> (&names)[N], E& value,
               std::string& error) {
    if (!j.contains(key)) return true;
    // A value that is not a string becomes "", which matches no name in the tables and so ends in
    // the error below.
    std::string s = j[key].is_string() ? j[key].get<std::string>() : "";
    for (auto& [name, v] : names)
        if (s == name) {
            value = v;
            return true;
        }
    error = std::string("unknown ") + key + " \"" + s + "\"";
    return false;
}

// Fills in just the settings the pass mentions. A bad name returns false with `error` set, while a
// zWrite that is not a boolean throws and is caught in Load().
bool ParseState(const json& j, RenderState& state, std::string& error) {
    static const std::pair<const char*, BlendMode> blends[] = {{"Off", BlendMode::Off},
                                                               {"Alpha", BlendMode::Alpha},
                                                               {"Additive", BlendMode::Additive},
                                                               {"Premultiplied", BlendMode::Premultiplied},
                                                               {"Multiply", BlendMode::Multiply}};
    static const std::pair<const char*, CullMode> culls[] = {
        {"Off", CullMode::Off}, {"Back", CullMode::Back}, {"Front", CullMode::Front}};
    static const std::pair<const char*, DepthTest> tests[] = {{"Always", DepthTest::Always},
                                                              {"Less", DepthTest::Less},
                                                              {"LEqual", DepthTest::LEqual},
                                                              {"Equal", DepthTest::Equal},
                                                              {"Greater", DepthTest::Greater}};
    if (!ParseEnum(j, "blend", blends, state.blend, error)) return false;
    if (!ParseEnum(j, "cull", culls, state.cull, error)) return false;
    if (!ParseEnum(j, "zTest", tests, state.zTest, error)) return false;
    if (j.contains("zWrite")) state.zWrite = j["zWrite"].get<bool>();
    return true;
}

// Picks the value type from the JSON type. Whole numbers become floats too, so 1 and 1.0 give the
// same default. False means a shape that fits no property, such as an object, a boolean or an
// array of five.
bool ParseDefault(const json& v, ShaderValue& out) {
    if (v.is_number_integer()) {
        out = ShaderValue::Float(v.get<float>());
    } else if (v.is_number()) {
        out = ShaderValue::Float(v.get<float>());
    } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
        // Missing components are 0 except the fourth, which is 1: [0.2, 0.4] becomes (0.2, 0.4, 0,
        // 1), so a three-part colour is opaque. With four elements every slot is overwritten.
        float f[4] = {0, 0, 0, v.size() == 4 ? 0.0f : 1.0f};
        for (size_t i = 0; i < v.size(); ++i) f[i] = v[i].get<float>();
        out = ShaderValue::Vector({f[0], f[1], f[2], f[3]});
    } else if (v.is_string()) {
        // Texture defaults name the built-in pictures; resolved when a draw finds no texture.
        out = ShaderValue::FromTexture(static_cast<Texture*>(nullptr));
        std::string s = v.get<std::string>();
        // The texture pointer is null, so data[0] is free to carry the choice of picture: 1 for
        // "black", 2 for "clear", 0 for any other string.
        out.data[0] = s == "black" ? 1.0f : (s == "clear" ? 2.0f : 0.0f);
    } else {
        return false;
    }
    return true;
}

// A number is taken as it is, which allows values between the named queues, such as 2100. A string
// other than the four tested, "Geometry" included, gives Geometry. Any other JSON type throws and
// is caught in Load().
int ParseQueue(const json& j) {
    if (!j.contains("queue")) return RenderQueue::Geometry;
    if (j["queue"].is_number()) return j["queue"].get<int>();
    std::string q = j["queue"].get<std::string>();
    if (q == "Background") return RenderQueue::Background;
    if (q == "AlphaTest") return RenderQueue::AlphaTest;
    if (q == "Transparent") return RenderQueue::Transparent;
    if (q == "Overlay") return RenderQueue::Overlay;
    return RenderQueue::Geometry;
}

}  // namespace

// Builds everything in locals and constructs the Shader last, so an error at any step leaves no
// half-made object. Nothing is compiled here; the GLSL is only read and its includes expanded, and
// compiling waits for Variant().
std::shared_ptr<Shader> Shader::Load(const std::string& path) {
    std::string text, error;
    auto fail = [&](const std::string& why) {
        Log::Error("[Shader] " + path + ": " + why);
        return std::shared_ptr<Shader>();
    };
    if (!ReadText(path, text)) return fail("cannot read the file");
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    fs::path dir = fs::path(path).parent_path();
    try {
        std::vector<ShaderPassSource> passes;
        if (!j.contains("passes") || !j["passes"].is_array() || j["passes"].empty())
            return fail("passes: none given");
        for (size_t i = 0; i < j["passes"].size(); ++i) {
            const json& p = j["passes"][i];
            ShaderPassSource pass;
            // Unnamed passes are called Pass0, Pass1 and so on by position, so FindPass() and
            // variant lists can still name them.
            pass.name = p.value("name", "Pass" + std::to_string(i));
            std::string where = "passes/" + std::to_string(i);
            if (!ParseState(p, pass.state, error)) return fail(where + ": " + error);
            // One set per stage: the two stages are compiled as separate sources, so a file
            // included by both must be expanded in each.
            std::set<fs::path> seenV, seenF;
            // at() throws when the key is missing, so a pass without a vertex or fragment entry
            // ends in the catch below.
            fs::path vertex = ContentFolder::ResolveBeside(path, p.at("vertex").get<std::string>(), error);
            if (vertex.empty()) return fail(where + "/vertex: " + error);
            fs::path fragment =
                ContentFolder::ResolveBeside(path, p.at("fragment").get<std::string>(), error);
            if (fragment.empty()) return fail(where + "/fragment: " + error);
            if (!ExpandIncludes(vertex, pass.vertex, seenV, error) ||
                !ExpandIncludes(fragment, pass.fragment, seenF, error))
                return fail(where + ": " + error);
            passes.push_back(std::move(pass));
        }
        std::vector<std::string> keywords = j.value("keywords", std::vector<std::string>{});
        std::map<int, ShaderValue> defaults;
        if (j.contains("properties"))
            for (auto& [name, v] : j["properties"].items()) {
                ShaderValue value;
                if (!ParseDefault(v, value))
                    return fail("properties/" + name + ": not a number, vector or texture");
                // Keyed by id and not by name, because Default() looks properties up by id.
                defaults[PropertyToID(name)] = std::move(value);
            }
        // Without a "name", the file name minus its extension is used: shaders/Lit.json gives Lit.
        std::string name = j.value("name", fs::path(path).stem().string());
        auto shader = std::make_shared<Shader>(name, std::move(passes), std::move(keywords),
                                               std::move(defaults), ParseQueue(j));
        // Must be set before the first Variant() call, since NoteCompiled() ignores shaders that
        // have no content path.
        shader->SetContentPath(path);
        return shader;
    } catch (const json::exception& e) {
        // Missing keys and values of the wrong type arrive here as JSON exceptions, so a malformed
        // description yields a logged nullptr instead of an exception for the caller.
        return fail(e.what());
    }
}

}  // namespace engine
