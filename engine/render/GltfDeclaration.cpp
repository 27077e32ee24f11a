// What a glTF file declares, read from its JSON before tinygltf parses it.
#include "engine/render/GltfDeclaration.h"

#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The JSON of a .gltf file, or of a .glb file's first chunk; `binaryVersion` is the .glb header's
// version (0 for text). Read before tinygltf, which stops at the first thing it cannot parse, so what
// the file declares it needs is named even when the rest cannot be read.
nlohmann::json DeclaredDocument(const std::string& path, uint32_t& binaryVersion) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[20] = {};
    in.read(reinterpret_cast<char*>(head), 20);
    binaryVersion = 0;
    if (in.gcount() >= 8 && std::memcmp(head, "glTF", 4) == 0) {
        std::memcpy(&binaryVersion, head + 4, 4);
        uint32_t length = 0;
        std::memcpy(&length, head + 12, 4);
        in.seekg(0, std::ios::end);
        const auto size = static_cast<uint64_t>(std::max<std::streamoff>(0, in.tellg()));
        if (std::memcmp(head + 16, "JSON", 4) != 0 || 20 + uint64_t{length} > size) return {};
        std::string text(length, '\0');
        in.seekg(20);
        in.read(text.data(), length);
        return nlohmann::json::parse(text, nullptr, false);
    }
    in.clear();
    in.seekg(0);
    return nlohmann::json::parse(in, nullptr, false);
}

// The kind of value glTF 2.0 gives the members the importer reads, by member name. tinygltf skips a
// member of the wrong kind without a word (a texture index of -1 leaves the texture out), so the file
// is refused instead, naming the member. Extension and extras contents follow schemas of their own.
enum class Kind { Object, Array, Index, Number, Text, ArrayOrNumber, IndexOrObject };

const std::map<std::string, Kind>& MemberKinds() {
    static const std::map<std::string, Kind> kinds = {
        {"asset", Kind::Object},
        {"pbrMetallicRoughness", Kind::Object},
        {"baseColorTexture", Kind::Object},
        {"metallicRoughnessTexture", Kind::Object},
        {"normalTexture", Kind::Object},
        {"occlusionTexture", Kind::Object},
        {"emissiveTexture", Kind::Object},
        {"attributes", Kind::Object},
        {"sparse", Kind::Object},
        {"primitives", Kind::Array},
        {"accessors", Kind::Array},
        {"bufferViews", Kind::Array},
        {"buffers", Kind::Array},
        {"meshes", Kind::Array},
        {"nodes", Kind::Array},
        {"children", Kind::Array},
        {"materials", Kind::Array},
        {"textures", Kind::Array},
        {"images", Kind::Array},
        {"scenes", Kind::Array},
        {"skins", Kind::Array},
        {"baseColorFactor", Kind::Array},
        {"translation", Kind::Array},
        {"rotation", Kind::Array},
        {"matrix", Kind::Array},
        {"scale", Kind::ArrayOrNumber},
        {"index", Kind::Index},
        {"scene", Kind::Index},
        {"texCoord", Kind::Index},
        {"mesh", Kind::Index},
        {"skin", Kind::Index},
        {"material", Kind::Index},
        {"bufferView", Kind::Index},
        {"buffer", Kind::Index},
        {"source", Kind::Index},
        {"count", Kind::Index},
        {"byteOffset", Kind::Index},
        {"byteLength", Kind::Index},
        {"byteStride", Kind::Index},
        {"componentType", Kind::Index},
        {"mode", Kind::Index},
        {"indices", Kind::IndexOrObject},
        {"metallicFactor", Kind::Number},
        {"roughnessFactor", Kind::Number},
        {"strength", Kind::Number},
        {"alphaCutoff", Kind::Number},
        {"name", Kind::Text},
        {"uri", Kind::Text},
        {"mimeType", Kind::Text},
        {"type", Kind::Text},
        {"version", Kind::Text},
        {"alphaMode", Kind::Text},
    };
    return kinds;
}

bool Fits(const nlohmann::json& v, Kind kind) {
    const bool index = v.is_number_integer() && v.get<long long>() >= 0;
    switch (kind) {
        case Kind::Object:
            return v.is_object();
        case Kind::Array:
            return v.is_array();
        case Kind::Index:
            return index;
        case Kind::Number:
            return v.is_number();
        case Kind::Text:
            return v.is_string();
        case Kind::ArrayOrNumber:
            return v.is_array() || v.is_number();
        case Kind::IndexOrObject:
            return index || v.is_object();
    }
    return false;
}

const char* KindName(Kind kind) {
    static const char* names[] = {"an object",
                                  "a list",
                                  "a whole number of 0 or more",
                                  "a number",
                                  "text",
                                  "a list or a number",
                                  "a whole number of 0 or more or an object"};
    return names[static_cast<int>(kind)];
}

// A glTF document is a few levels deep; one nested far deeper is refused before the walk goes down it.
constexpr int kMaxDepth = 32;

void CheckMembers(const nlohmann::json& value, const std::string& pointer, int depth = 0) {
    if (depth > kMaxDepth && (value.is_array() || value.is_object()))
        throw GltfRefusal{"lists and objects nested more than " + std::to_string(kMaxDepth) + " deep at " +
                          pointer + "; the file does not follow glTF 2.0"};
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CheckMembers(value[i], pointer + "/" + std::to_string(i), depth + 1);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        const std::string at = pointer + "/" + key;
        if (key == "extras") continue;
        if (key == "extensions") {
            if (!member.is_object())
                throw GltfRefusal{at + ": expected an object, found " + std::string(member.type_name()) +
                                  "; the file does not follow glTF 2.0"};
            for (const auto& [name, body] : member.items())
                if (!body.is_object())
                    throw GltfRefusal{at + "/" + name + ": expected an object, found " +
                                      std::string(body.type_name()) + "; the file does not follow glTF 2.0"};
            continue;
        }
        if (auto it = MemberKinds().find(key); it != MemberKinds().end() && !Fits(member, it->second))
            throw GltfRefusal{at + ": expected " + KindName(it->second) + ", found " +
                              (member.is_number() ? member.dump() : std::string(member.type_name())) +
                              "; the file does not follow glTF 2.0"};
        CheckMembers(member, at, depth + 1);
    }
}

}  // namespace

// glTF 1.0 (which had "asset" optional and its version a number or text) and compressed buffers,
// refused by name.
void GltfDeclaration::Check(const std::string& path) {
    uint32_t binaryVersion = 0;
    const nlohmann::json doc = DeclaredDocument(path, binaryVersion);
    if (binaryVersion == 1 || (binaryVersion == 0 && doc.is_object() && !doc.contains("asset")))
        throw GltfRefusal{"glTF 1.0 file; supported: glTF 2.0 (.gltf or .glb)"};
    if (!doc.is_object()) return;  // tinygltf says what is wrong with it
    if (doc["asset"].is_object() && doc["asset"].contains("version")) {
        const nlohmann::json& v = doc["asset"]["version"];
        const std::string version = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : "";
        if (!version.empty() && version[0] != '2')
            throw GltfRefusal{"glTF " + version + (version.find('.') == std::string::npos ? ".0" : "") +
                              " file; supported: glTF 2.0 (.gltf or .glb)"};
    }
    static const std::map<std::string, std::string> compressions = {
        {"KHR_draco_mesh_compression", "Draco compression"},
        {"EXT_meshopt_compression", "meshopt compression"},
        {"KHR_meshopt_compression", "meshopt compression"},
    };
    // Quantized attributes are read like any other component type; any other extension a file requires
    // changes what its data means, and glTF asks a reader that does not know it to refuse the file.
    static const std::set<std::string> understood = {"KHR_mesh_quantization"};
    if (doc.contains("extensionsRequired") && doc["extensionsRequired"].is_array())
        for (const nlohmann::json& ext : doc["extensionsRequired"]) {
            const std::string name = ext.is_string() ? ext.get<std::string>() : ext.dump();
            if (auto it = compressions.find(name); it != compressions.end())
                throw GltfRefusal{
                    "uses " + it->second + " (" + it->first +
                    "); supported: uncompressed glTF 2.0 buffers (export without mesh compression)"};
            if (!understood.count(name))
                throw GltfRefusal{
                    "requires the extension " + name +
                    "; supported: glTF 2.0 without required extensions, or with KHR_mesh_quantization"};
        }
    CheckMembers(doc, "");  // after what the file declares, which names the larger problem
}

}  // namespace engine
