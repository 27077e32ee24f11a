/*
 * Converts between JSON values and the engine's field types. Each Read overload checks its value
 * first and assigns the result last: on failure it returns false, fills `error` and leaves `out`
 * as it was, which lets a field keep its earlier value. Vectors, colours and rotations share
 * ReadNumbers, curves go through ReadKey and ReadTangent, and masks through ReadLayer. The Write
 * overloads produce forms that the matching Read accepts, so a change to one side has to be made
 * on the other too.
 */
#include "engine/content/JsonValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/LayerNames.h"

namespace engine::JsonValues {

using nlohmann::json;

void ReportUnknownKeys(const json& object, std::initializer_list<std::string_view> known,
                       const std::string& file, const std::string& path, ContentProblems& problems) {
    for (auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            problems.Add(file, JsonPointerChild(path, key), "unknown key \"" + key + "\"");
}

std::string KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        // JSON numbers come in three types but share one word here, so Read for int has to word
        // its own error for a fraction such as 2.5.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

namespace {

bool Fail(std::string& error, std::string expected, const json& j) {
    error = "expected " + std::move(expected) + ", found " + KindOf(j);
    return false;
}

// Reads n numbers from [a, b, ...] or {"x": a, "y": b, ...}.
bool ReadNumbers(const json& j, float* out, size_t n, const char* const* names, std::string& error,
                 const char* expected) {
    // The numbers are gathered here and copied only when all n are good, so `out` is never half
    // filled. The array holds four, so n must not be larger.
    float values[4];
    if (j.is_array()) {
        // A wrong length gets its own message with the count, since "found a list" would not show
        // what is wrong.
        if (j.size() != n) {
            error = std::string("expected ") + expected + ", found a list of " + std::to_string(j.size());
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return Fail(error, expected, j);
            values[i] = j[i].get<float>();
        }
    } else if (j.is_object()) {
        // With exactly n members and each of the n names found below, no extra key can hide: {"x":
        // 1, "y": 2, "q": 3} is refused for two numbers.
        if (j.size() != n) return Fail(error, expected, j);
        for (size_t i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !it->is_number()) return Fail(error, expected, j);
            values[i] = it->get<float>();
        }
    } else {
        return Fail(error, expected, j);
    }
    for (size_t i = 0; i < n; ++i) out[i] = values[i];
    return true;
}

const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadTangent(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        // JSON has no literal for infinity, so an infinite tangent is spelled as a string;
        // WriteTangent does the reverse.
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// Returns false without a message and may leave `key` partly filled; Read for Curve drops that key
// and words the error.
bool ReadKey(const json& j, Keyframe& key) {
    if (j.is_array()) {
        // [0.5, 2] sets time and value and leaves the tangents at Keyframe's defaults, while [0.5,
        // 2, 0, "Infinity"] sets all four. A list of three, with only one tangent, is refused.
        if (j.size() != 2 && j.size() != 4) return false;
        if (!j[0].is_number() || !j[1].is_number()) return false;
        key.time = j[0].get<float>();
        key.value = j[1].get<float>();
        if (j.size() == 4) return ReadTangent(j[2], key.inTangent) && ReadTangent(j[3], key.outTangent);
        return true;
    }
    if (!j.is_object()) return false;
    for (auto& [k, v] : j.items()) {
        // A "time" or "value" that is not a number fails its condition and ends in the last
        // branch, refused just like an unknown key.
        if (k == "time" && v.is_number())
            key.time = v.get<float>();
        else if (k == "value" && v.is_number())
            key.value = v.get<float>();
        else if (k == "inTangent") {
            if (!ReadTangent(v, key.inTangent)) return false;
        } else if (k == "outTangent") {
            if (!ReadTangent(v, key.outTangent)) return false;
        } else
            return false;
    }
    // The tangents may be left out of the object form, but time and value may not.
    return j.contains("time") && j.contains("value");
}

json WriteTangent(float t) {
    // The library prints a non-finite number as null, which ReadTangent would refuse, so infinity
    // is written as a string.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return t;
}

}  // namespace

bool Read(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return Fail(error, "true or false", j);
    out = j.get<bool>();
    return true;
}

bool Read(const json& j, int& out, std::string& error) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are compared as uint64_t, because one past the int64_t range would come
        // out negative as int64_t. 2147483647 passes and 2147483648 is refused.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                      j.get<int64_t>() > std::numeric_limits<int>::max())) {
            error = "the number " + j.dump() + " does not fit an integer";
            return false;
        }
        out = static_cast<int>(j.get<int64_t>());
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A float without a fraction is accepted: 3.0 gives 3 and 3.5 is refused. The range test
        // must come before the cast, which is undefined for a value that int cannot hold.
        if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
        error = "expected a whole number, found " + j.dump();
        return false;
    }
    return Fail(error, "a whole number", j);
}

bool Read(const json& j, float& out, std::string& error) {
    if (!j.is_number()) return Fail(error, "a number", j);
    out = j.get<float>();
    return true;
}

bool Read(const json& j, double& out, std::string& error) {
    if (!j.is_number()) return Fail(error, "a number", j);
    out = j.get<double>();
    return true;
}

bool Read(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return Fail(error, "a string", j);
    out = j.get<std::string>();
    return true;
}

bool Read(const json& j, Vector2& out, std::string& error) {
    float v[2];
    if (!ReadNumbers(j, v, 2, kXyzw, error, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool Read(const json& j, Vector3& out, std::string& error) {
    float v[3];
    if (!ReadNumbers(j, v, 3, kXyzw, error, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool Read(const json& j, Vector4& out, std::string& error) {
    float v[4];
    if (!ReadNumbers(j, v, 4, kXyzw, error, "[x, y, z, w]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The length test makes sure that s[0] exists and that the digits come in pairs, so s[i +
        // 1] below stays inside the string.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Alpha starts at 255, so "#FF8000" is opaque, while "#FF800080" gets an alpha of 128.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            // The pairs start at 1, 3, 5 and 7, which (i - 1) / 2 maps to bytes 0 to 3; "80" gives
            // 8 * 16 + 0 = 128. A bad digit leaves a meaningless byte, but `ok` is then false and
            // the bytes are not used.
            bytes[(i - 1) / 2] = hi * 16 + lo;
        }
        if (!ok) {
            error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"";
            return false;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    const char* expected = "a colour [r, g, b, a] or \"#RRGGBBAA\"";
    // Three numbers leave v[3] at 1, an opaque colour. An object counts as three only without "a":
    // {"r": 1, "g": 0, "a": 1} is read as four and refused for its size instead of losing its
    // alpha.
    bool three = j.is_array() ? j.size() == 3 : (j.is_object() && j.size() == 3 && !j.contains("a"));
    if (!ReadNumbers(j, v, three ? 3 : 4, kRgba, error, expected)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool Read(const json& j, Quaternion& out, std::string& error) {
    float v[3];
    if (!ReadNumbers(j, v, 3, kXyzw, error, "Euler degrees [x, y, z]")) return false;
    // Content holds angles, not the four components, so a list of four is refused. Write gives the
    // angles back through EulerAngles.
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}

bool Read(const json& j, Curve& out, std::string& error) {
    const json* keys = &j;
    // {"keys": [...]} means the same as the bare list, but only when "keys" is the sole member;
    // any other object is refused below.
    if (j.is_object() && j.size() == 1 && j.contains("keys")) keys = &j["keys"];
    if (!keys->is_array()) return Fail(error, "a curve (a list of keys)", j);
    // The keys are gathered aside, so one bad key refuses the whole curve. An empty list is
    // accepted and gives a curve built from no keys.
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys->size(); ++i) {
        Keyframe key;
        if (!ReadKey((*keys)[i], key)) {
            error = "key " + std::to_string(i) +
                    ": expected [time, value], [time, value, inTangent, outTangent] or an object with "
                    "\"time\" and \"value\"";
            return false;
        }
        frames.push_back(key);
    }
    out = Curve(std::move(frames));
    return true;
}

bool ReadLayer(const json& j, int& out, std::string& error) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // An unsigned number past the int64_t range turns negative here and is refused as well.
        // Staying within 0..31 also keeps the shift in Read for LayerMask valid.
        int64_t n = j.get<int64_t>();
        if (n < 0 || n > 31) {
            error = "layer " + j.dump() + " is outside 0..31";
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }
    if (j.is_string()) {
        int layer = LayerNames::Find(j.get_ref<const std::string&>());
        if (layer < 0) {
            error = "unknown layer \"" + j.get<std::string>() + "\" (not in project.json \"layers\")";
            return false;
        }
        out = layer;
        return true;
    }
    return Fail(error, "a layer name or number", j);
}

bool Read(const json& j, LayerMask& out, std::string& error) {
    // The sign is checked before the conversion to uint64_t, which would turn -1 into a huge
    // number. A negative value matches no branch and ends in the general message below.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
        if (j.get<uint64_t>() > 0xFFFFFFFFull) {
            error = "the mask " + j.dump() + " has more than 32 bits";
            return false;
        }
        out.value = static_cast<uint32_t>(j.get<uint64_t>());
        return true;
    }
    // Only these two words are taken as a bare string; a single layer still has to stand in a
    // list, as in ["Enemy"].
    if (j.is_string() && (j == "Everything" || j == "Nothing")) {
        out.value = j == "Everything" ? 0xFFFFFFFFu : 0u;
        return true;
    }
    if (!j.is_array())
        return Fail(error, "a layer mask (\"Everything\", \"Nothing\" or a list of layers)", j);
    // The mask is built aside so that a bad entry leaves `out` alone. Layers 0 and 3 give 1 + 8 =
    // 9, a layer listed twice sets the same bit again, and an empty list gives 0.
    uint32_t mask = 0;
    for (const json& e : j) {
        int layer = 0;
        if (!ReadLayer(e, layer, error)) return false;
        mask |= 1u << layer;
    }
    out.value = mask;
    return true;
}

bool ReadEnum(const json& j, long long& out, const EnumEntry* entries, size_t count, std::string& error) {
    if (j.is_string()) {
        // Names are compared exactly, including upper and lower case.
        const std::string& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i)
            if (entries[i].name == s) {
                out = entries[i].value;
                return true;
            }
    } else if (j.is_number_integer()) {
        // A number is taken only when some entry has that value, so content cannot set a value
        // outside the table. The library's is_number_integer is true for unsigned numbers too.
        for (size_t i = 0; i < count; ++i)
            if (entries[i].value == j.get<long long>()) {
                out = entries[i].value;
                return true;
            }
    } else {
        return Fail(error, "a member name", j);
    }
    // Reached when a name or number matched no entry. With the entries Slow and Normal, "Fast"
    // gives the message: "Fast" is not one of Slow, Normal.
    std::string names;
    for (size_t i = 0; i < count; ++i) names += (i ? ", " : "") + std::string(entries[i].name);
    error = j.dump() + " is not one of " + names;
    return false;
}

json Write(bool v) {
    return v;
}
json Write(int v) {
    return v;
}
json Write(float v) {
    return v;
}
json Write(double v) {
    return v;
}
json Write(const std::string& v) {
    return v;
}
json Write(const Vector2& v) {
    return json::array({v.x, v.y});
}
json Write(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}
json Write(const Vector4& v) {
    return json::array({v.x, v.y, v.z, v.w});
}
json Write(const Color& v) {
    // The four floats are written as they are; the "#RRGGBBAA" form would round each to one of 256
    // steps.
    return json::array({v.r, v.g, v.b, v.a});
}
json Write(const Quaternion& v) {
    return Write(v.EulerAngles());
}

json Write(const Curve& v) {
    json keys = json::array();
    for (const Keyframe& k : v.Keys()) {
        // Reading the short form back gives Keyframe's default tangents, so it stands for zero
        // tangents only as long as those defaults are 0.
        if (k.inTangent == 0 && k.outTangent == 0)
            keys.push_back(json::array({k.time, k.value}));
        else
            keys.push_back(
                json::array({k.time, k.value, WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
    }
    return keys;
}

json Write(const LayerMask& v) {
    // The two words are tested first; otherwise a full mask would become a list of 32 entries and
    // an empty one an empty list.
    if (v.value == 0xFFFFFFFFu) return "Everything";
    if (v.value == 0) return "Nothing";
    json layers = json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) {
            // A layer without a name is written as its number, which ReadLayer takes as well: bits
            // 0 and 3, with only layer 0 named "Default", give ["Default", 3].
            std::string name = LayerNames::NameOf(i);
            if (name.empty())
                layers.push_back(i);
            else
                layers.push_back(name);
        }
    return layers;
}

json WriteEnum(long long value, const EnumEntry* entries, size_t count) {
    // When two entries share a value, the first one names it. A value that no entry has is written
    // as the bare number.
    for (size_t i = 0; i < count; ++i)
        if (entries[i].value == value) return std::string(entries[i].name);
    return value;
}

}  // namespace engine::JsonValues
