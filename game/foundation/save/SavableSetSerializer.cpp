/*
 * Turns a list of savables into JSON text in the preference store and back. Writing asks each
 * savable for its members and SavableTypes for its tag; reading creates an object from the tag,
 * then lets it take its members. An unknown class costs just its own element, while a
 * SavableDocumentError rejects the whole document, whose text is set aside before an empty list is
 * returned.
 */
#include "game/foundation/save/SavableSetSerializer.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/save/Prefs.h"
#include "game/foundation/save/SavableTypes.h"

using Json = nlohmann::ordered_json;

namespace {
Json ToJson(const SavableScalar& scalar) {
    return std::visit([](const auto& v) { return Json(v); }, scalar);
}

SavableScalar FromJson(const Json& j, const std::string& where) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // An integer outside this range, such as 3000000000, falls through to the throw below, as
        // do null, fractions, arrays and objects.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    throw SavableDocumentError(where + " holds " + j.dump() + ", not a boolean, a 32-bit integer or a text");
}

SavableElement ReadElement(const Json& element) {
    // A missing or null member leaves its optional unset and is no error; a null inside
    // "Dictionary" does fail, in FromJson.
    SavableElement out;
    if (auto v = element.find("Value"); v != element.end() && !v->is_null())
        out.value = FromJson(*v, "\"Value\"");
    if (auto d = element.find("Dictionary"); d != element.end() && !d->is_null()) {
        if (!d->is_object()) throw SavableDocumentError("\"Dictionary\" is not an object");
        std::vector<std::pair<std::string, SavableScalar>> entries;
        for (auto it = d->begin(); it != d->end(); ++it)
            entries.emplace_back(it.key(), FromJson(it.value(), "\"Dictionary\" entry \"" + it.key() + "\""));
        out.dictionary = std::move(entries);
    }
    return out;
}

// The two failures differ in reach: a missing or non-text tag rejects the document, while a tag
// that Create does not know raises MissingTypeException, which FromDocument catches for that
// element alone.
std::shared_ptr<Savable> ResolveType(const Json& element) {
    auto tag = element.find("$type");
    if (tag == element.end() || !tag->is_string()) throw SavableDocumentError("an element has no type tag");
    std::shared_ptr<Savable> savable = SavableTypes::Create(tag->get<std::string>());
    if (!savable) throw SavableSetSerializer::MissingTypeException();
    return savable;
}

// Keeps unreadable text under a key of its own, never over a different text kept earlier.
void KeepAside(const std::string& key, const std::string& text, const std::string& problem) {
    std::string aside = key + ".corrupt";
    // Stops at a free name or at one already holding this very text, so loading the same damage
    // again adds no further copy. If "hp.corrupt" holds another text, "hp.corrupt2" is tried next,
    // then "hp.corrupt3".
    for (int n = 2; Prefs::HasKey(aside) && Prefs::GetString(aside, "") != text; ++n)
        aside = key + ".corrupt" + std::to_string(n);
    Prefs::SetString(aside, text);
    Prefs::Save();
    engine::Log::Warning("[SavableSetSerializer] The document under \"" + key + "\" cannot be read (" +
                         problem + "); it is kept under \"" + aside + "\" and the set starts empty");
}
}  // namespace

SavableSetSerializer::SavableSetSerializer(std::string key) : key(std::move(key)) {}

std::string SavableSetSerializer::ToDocument(const std::vector<std::shared_ptr<Savable>>& savables) {
    // The ordered JSON type keeps insertion order, so "$type" stays first and dictionary entries
    // keep the order in which they were added, which CollectionSavable reads as the order of
    // unlocks.
    Json root = Json::array();
    for (const auto& savable : savables) {
        SavableElement members;
        savable->WriteMembers(members);
        Json element = Json::object();
        element["$type"] = SavableTypes::TypeTag(*savable);
        if (members.value) element["Value"] = ToJson(*members.value);
        if (members.dictionary) {
            Json dictionary = Json::object();
            for (const auto& [k, v] : *members.dictionary) dictionary[k] = ToJson(v);
            element["Dictionary"] = std::move(dictionary);
        }
        root.push_back(std::move(element));
    }
    // Text that is not UTF-8 cannot be JSON; it is replaced rather than failing the whole save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

void SavableSetSerializer::Serialize(const std::vector<std::shared_ptr<Savable>>& savables) const {
    Prefs::SetString(key, ToDocument(savables));
    Prefs::Save();
}

std::vector<std::shared_ptr<Savable>> SavableSetSerializer::FromDocument(const std::string& text) {
    // Parsing without exceptions gives a discarded value for broken text, which becomes the one
    // error type that Deserialize handles.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw SavableDocumentError("not valid JSON");
    if (!root.is_array()) throw SavableDocumentError("the root is not an array");
    std::vector<std::shared_ptr<Savable>> savables;
    for (const Json& element : root) {
        if (!element.is_object()) throw SavableDocumentError("an element is not an object");
        try {
            std::shared_ptr<Savable> savable = ResolveType(element);
            // A member of the wrong kind throws past the catch below, so the elements already read
            // are given up too and no half-loaded list is returned.
            savable->ReadMembers(ReadElement(element));
            savables.push_back(std::move(savable));
        } catch (const MissingTypeException&) {
            // A class this build does not know: skipped; it leaves the store at the next write.
        }
    }
    return savables;
}

std::vector<std::shared_ptr<Savable>> SavableSetSerializer::Deserialize() const {
    if (Prefs::HasKey(key) && !Prefs::HoldsString(key)) {
        // A number where the document belongs: kept aside like any other damaged document, in the
        // text it would have in the file, rather than dropped by the next write.
        std::string stored = std::to_string(Prefs::GetInt(key, 0));
        // An entry that is neither text nor int is read as a float instead.
        if (!Prefs::HoldsInt(key)) stored = std::to_string(Prefs::GetFloat(key, 0));
        KeepAside(key, stored, "a number, not a document");
        return {};
    }
    std::string text = Prefs::GetString(key, "");
    // An absent entry and an empty text both give an empty list, with no warning and no copy.
    if (text.empty()) return {};
    try {
        return FromDocument(text);
    } catch (const SavableDocumentError& e) {
        // The entry under the key itself is left in place here; the next Serialize overwrites it,
        // so the copy has to be made now.
        KeepAside(key, text, e.what());
        return {};
    }
}
