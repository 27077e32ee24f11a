/*
 * Turns content paths into assets and keeps what it built or refused in a table keyed by the
 * normalized path. Load answers from that table first; otherwise it uses the loader registered for
 * the suffix or, for JSON, the format registered for the document's class, or else the plain field
 * reader. These steps report into one ContentProblems, and a single fault there makes Refuse drop
 * the asset and keep the faults for ProblemsOf. Loaders live as long as the program, while assets
 * belong to the current EngineContext. Loaders and formats must be registered before the files
 * that need them are loaded.
 */
#include "engine/content/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/content/ClassLookup.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/DataRules.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonValues.h"
#include "engine/core/EngineContext.h"
#include "engine/platform/ContentFolder.h"

namespace engine {

using nlohmann::json;

namespace {

// What is known of one path. While `loading` is true `asset` may already be set, which is how
// files that refer back to a plain asset find it half read. Once a load has ended, either `asset`
// is set or `failed` is.
struct Entry {
    std::shared_ptr<Asset> asset;
    bool loading = false;  // its fields or tree are being read right now
    bool failed = false;
    // Filled by Refuse, so it stays empty for a file that loaded.
    std::vector<ContentProblem> problems;
};

struct LoaderEntry {
    std::string suffix;  // with its leading dot
    const TypeInfo* type;
    AssetDatabase::Loader load;
};

// How files are read is known to the whole program (registered with the types).
struct Formats {
    // Suffixes are unique here, because RegisterLoader replaces the loader of a suffix it already
    // knows.
    std::vector<LoaderEntry> loaders;
    std::vector<std::pair<const TypeInfo*, AssetDatabase::JsonLoader>> jsonFormats;
};
// What was loaded belongs to the application: its assets go with its engine context.
// The class a file not yet loaded names, as last read, with the file's time and size then.
struct PeekedClass {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::string name;
};
struct Loaded {
    std::unordered_map<std::string, Entry> entries;  // node-based: references survive rehashing
    std::unordered_map<std::string, PeekedClass> peeked;
    ~Loaded() {
        // Moved out first: destroying an asset may release others.
        auto gone = std::move(entries);
        entries.clear();
    }
};

Formats& F() {
    static Formats* formats = new Formats;  // never destroyed: loads may run from static destructors
    return *formats;
}
// Looked up at every call, so the table used is that of the context current at that moment.
Loaded& L() {
    return EngineContext::Current().Get<Loaded>();
}

// The strict size test keeps the subtraction from wrapping and asks for something before the
// suffix: "a.json" ends with ".json", but a path that is just ".json" does not.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A part of a file is named after a '#': "meshes/Prop.gltf#mesh/1". Its loader is the one registered for
// the file's suffix and the part's kind ("gltf#mesh"); the file is the text before the '#'.
std::string FileOf(const std::string& path) {
    // Without a '#', find gives npos and the whole path comes back.
    return path.substr(0, path.find('#'));
}

// For "meshes/Prop.gltf#mesh/1" the search for '/' starts at the '#', so the slash after "meshes"
// is passed over and the key becomes "meshes/Prop.gltf#mesh". A loader for ".gltf#mesh" matches
// that key and one for ".gltf" does not. Of several matches the longest suffix wins, so
// ".font.json" beats ".json". The pointer leads into the loader list and holds only until the next
// registration or reset.
const LoaderEntry* LoaderFor(const std::string& path) {
    const size_t hash = path.find('#');
    const std::string key = hash == std::string::npos ? path : path.substr(0, path.find('/', hash));
    const LoaderEntry* best = nullptr;
    for (const LoaderEntry& l : F().loaders)
        if (EndsWith(key, l.suffix) && (!best || l.suffix.size() > best->suffix.size())) best = &l;
    return best;
}

bool IsJson(const std::string& path) {
    return EndsWith(path, ".json");
}

// nullptr means the class has no format of its own, and LoadJson then reads the document as plain
// fields.
const AssetDatabase::JsonLoader* JsonFormatOf(const TypeInfo* type) {
    for (auto& [t, load] : F().jsonFormats)
        if (t == type) return &load;
    return nullptr;
}

// Line and column of a byte offset, for parse errors.
std::string Position(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Either fills `doc` and answers true, or adds one problem and answers false.
bool ReadDocument(const std::string& path, json& doc, ContentProblems& problems) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(ContentRoot::Resolve(path), ec);
    // A failed size query is not reported here; a file that cannot be opened is caught by the
    // stream test below.
    if (!ec && size > ContentLimits::MaxFileBytes) {
        problems.Add(path, "",
                     "is larger than " + std::to_string(ContentLimits::MaxFileBytes >> 20) +
                         " MiB, the most a content file may be");
        return false;
    }
    std::ifstream in(ContentRoot::Resolve(path), std::ios::binary);
    if (!in) {
        problems.Add(path, "", "cannot be read");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        // parse_error derives from json::exception, so its handler has to come first or the
        // position would be lost.
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t colon = what.rfind(": ");
        // The parser counts bytes from 1 and Position wants an offset from 0, hence the minus one;
        // a byte of 0 stays 0 instead of wrapping.
        problems.Add(path, "",
                     "not valid JSON at " + Position(text, e.byte ? e.byte - 1 : 0) + ": " +
                         (colon == std::string::npos ? what : what.substr(colon + 2)));
        return false;
    } catch (const json::exception& e) {
        // A number too large for a double, and the like: the parser's words, without its prefix.
        std::string what = e.what();
        size_t bracket = what.find("] ");
        problems.Add(path, "",
                     "not valid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
        return false;
    }
    std::string problem;
    if (!ContentLimits::Check(doc, problem)) {
        problems.Add(path, "", problem);
        // Emptied so that the caller is not left holding the content of a refused document.
        doc = json();
        return false;
    }
    return true;
}

// Reads a document only as far as its top-level "class" member (our files name it first), without
// building it.
class ClassPeek : public nlohmann::json_sax<json> {
public:
    std::string found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // Only a string directly after the top-level "class" key counts; other strings are passed over
    // like any value. Answering false makes sax_parse end here, so the rest of the file is not
    // parsed.
    bool string(string_t& value) override {
        if (!atClass_) return Value();
        found = value;
        return false;  // found: stop reading
    }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Depth 1 is inside the outermost object. In {"fields": {"class": "X"}} the inner key is met
    // at depth 2 and ignored.
    bool key(string_t& name) override {
        atClass_ = depth_ == 1 && name == "class";
        return true;
    }
    // Ends the parse. A fault before the class leaves `found` empty; one after it goes unnoticed,
    // as parsing has stopped by then.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Any finished or opened value uses up the key before it, so {"class": 3, "a": "b"} does not
    // take "b" for the class.
    bool Value() {
        atClass_ = false;
        return true;
    }
    bool Open() {
        ++depth_;
        return Value();
    }
    bool Close() {
        --depth_;
        return Value();
    }
    int depth_ = 0;
    bool atClass_ = false;
};

// Empty when the file cannot be read to `size` bytes or names no class. The buffer is allocated at
// full size first, so the caller must have checked `size` against the limit.
std::string ReadClassName(const std::filesystem::path& file, uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return {};
    ClassPeek peek;
    // The result is ignored because it is false both for a faulty text and for a class found
    // early; `found` tells them apart.
    json::sax_parse(text, &peek);
    return peek.found;
}

// Read again only when the file changed since (templates are asked about at every instance).
std::string PeekClassName(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path file = ContentRoot::Resolve(path);
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > ContentLimits::MaxFileBytes) return {};
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    // A path seen for the first time gets a record with an empty name, which forces the read
    // below. A file that gave no name is therefore read again at each call, even when unchanged.
    PeekedClass& known = L().peeked[path];
    if (known.name.empty() || known.written != written || known.size != size)
        known = {written, size, ReadClassName(file, size)};
    return known.name;
}

// The asset class a document names, or nullptr with a problem.
const TypeInfo* DocumentClass(const json& doc, const std::string& path, ContentProblems& problems) {
    if (!doc.is_object()) {
        problems.Add(path, "", "expected an object with a \"class\", found " + JsonValues::KindOf(doc));
        return nullptr;
    }
    auto it = doc.find("class");
    if (it == doc.end()) {
        problems.Add(path, "", "missing \"class\"");
        return nullptr;
    }
    if (!it->is_string()) {
        problems.Add(path, "/class", "expected a class name, found " + JsonValues::KindOf(*it));
        return nullptr;
    }
    const TypeInfo* type = ClassLookup::Find(it->get<std::string>());
    if (!type) {
        problems.Add(path, "/class", "unknown class \"" + it->get<std::string>() + "\"");
        return nullptr;
    }
    // Components are registered in the same type table, so a known name is not enough.
    if (type->kind != TypeKind::Asset) {
        problems.Add(path, "/class", "\"" + type->name + "\" is a component class, not an asset class");
        return nullptr;
    }
    return type;
}

void LoadPlainAsset(const json& doc, const TypeInfo& type, const std::string& path, Entry& entry,
                    ContentProblems& problems) {
    JsonValues::ReportUnknownKeys(doc, {"class", "fields"}, path, "", problems);
    std::unique_ptr<Asset> asset = TypeRegistry::CreateAsset(type);
    if (!asset) {
        problems.Add(path, "/class", "\"" + type.name + "\" is an abstract class");
        return;
    }
    // Path and name are set before the fields are read, since files loaded meanwhile can already
    // reach this asset. The name is the file name without its last extension: "data/Speed.json"
    // gives "Speed".
    asset->SetContentPath(path);
    asset->SetName(std::filesystem::path(path).stem().string());
    // Cached before its fields are read, so assets that refer to each other share the one instance.
    entry.asset = std::shared_ptr<Asset>(std::move(asset));
    static const json kNoFields = json::object();
    auto fields = doc.find("fields");
    // A document without "fields" is read as if it had an empty object there. Faults go to
    // `problems`, and Load then drops the asset cached above.
    JsonFieldReader reader(fields == doc.end() ? kNoFields : *fields, path, "/fields", problems, nullptr);
    reader.Read(*entry.asset, &type);
}

// An asset from a registered format enters the entry only once it is complete and without faults.
// Until then a file that leads back to this path finds `loading` set and no asset, and Load
// refuses it as including itself.
void LoadJson(const std::string& path, Entry& entry, ContentProblems& problems) {
    json doc;
    if (!ReadDocument(path, doc, problems)) return;
    const TypeInfo* type = DocumentClass(doc, path, problems);
    if (!type) return;
    if (const AssetDatabase::JsonLoader* format = JsonFormatOf(type)) {
        std::unique_ptr<Asset> asset = (*format)(doc, path, problems);
        if (asset && problems.Empty()) {
            asset->SetContentPath(path);
            if (asset->Name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
            if (!*asset->ClassName()) asset->SetClassName(type->name.c_str());
            entry.asset = std::shared_ptr<Asset>(std::move(asset));
        }
        return;
    }
    LoadPlainAsset(doc, *type, path, entry, problems);
}

// Path, name and class name are filled in only where the loader left them empty, so what a loader
// set itself is kept.
void LoadWithLoader(const std::string& path, const LoaderEntry& loader, Entry& entry,
                    ContentProblems& problems) {
    std::shared_ptr<Asset> asset;
    std::string reason;
    {
        LogCapture capture;  // the loader says why on the log; the refusal repeats it
        asset = loader.load(path);
        // The first line above Info level is taken as the reason. The capture ends with this
        // block, before the refusal is logged.
        for (const LogEntry& line : capture.Entries())
            if (line.level != LogLevel::Info && reason.empty()) reason = line.message;
    }
    if (!asset) {
        problems.Add(path, "",
                     "cannot be loaded as a " + loader.type->name + (reason.empty() ? "" : ": " + reason));
        return;
    }
    if (asset->ContentPath().empty()) asset->SetContentPath(path);
    if (asset->Name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
    if (!*asset->ClassName() && !loader.type->name.empty()) asset->SetClassName(loader.type->name.c_str());
    entry.asset = std::move(asset);
}

// Marks the path as refused, so later loads stop at the table. A loader or format that gave
// neither an asset nor a reason still gets one problem here, so the stored list is not empty.
void Refuse(const std::string& path, Entry& entry, ContentProblems& problems) {
    if (problems.Empty()) problems.Add(path, "", "cannot be loaded");
    entry.failed = true;
    entry.asset.reset();
    entry.problems = problems.All();
    problems.LogErrors();
}

// Gives the reason to the caller if it asked for one and logs it otherwise, not both. It returns
// nullptr so that Load can leave in a single statement.
Asset* Fail(std::string why, std::string* whyNot) {
    if (whyNot)
        *whyNot = std::move(why);
    else
        Log::Error(why);
    return nullptr;
}

}  // namespace

void AssetDatabase::RegisterLoader(std::string suffix, const TypeInfo* type, Loader load) {
    // "png" becomes ".png" and "gltf#mesh" becomes ".gltf#mesh", the form LoaderFor compares with.
    if (suffix.empty() || suffix[0] != '.') suffix = "." + suffix;
    for (LoaderEntry& l : F().loaders)
        if (l.suffix == suffix) {
            l.type = type;
            l.load = std::move(load);
            return;
        }
    F().loaders.push_back({std::move(suffix), type, std::move(load)});
}

void AssetDatabase::RegisterJsonFormat(const TypeInfo* type, JsonLoader load) {
    for (auto& [t, l] : F().jsonFormats)
        if (t == type) {
            l = std::move(load);
            return;
        }
    F().jsonFormats.emplace_back(type, std::move(load));
}

Asset* AssetDatabase::Load(const std::string& contentPath, std::string* whyNot) {
    std::string path = ContentRoot::Normalize(contentPath);
    if (path.empty()) return Fail("\"" + contentPath + "\" is not a path inside the content folder", whyNot);
    auto found = L().entries.find(path);
    if (found != L().entries.end()) {
        // The order of these tests matters. A plain asset still being read is handed out by the
        // second, which lets two files refer to each other; only one without an asset yet reaches
        // the third.
        Entry& e = found->second;
        if (e.failed) return Fail("\"" + path + "\" has faults and was not loaded", whyNot);
        if (e.asset) return e.asset.get();
        if (e.loading) return Fail("\"" + path + "\" includes itself", whyNot);
    }
    const LoaderEntry* loader = LoaderFor(path);
    // A registered suffix goes first, so a loader for ".font.json" gets its files before the JSON
    // path does.
    if (!loader && !IsJson(path))
        return Fail("no loader for \"" + path + "\" (unknown kind of file)", whyNot);
    std::error_code ec;
    // For a part such as "meshes/Prop.gltf#mesh/1" the file looked for is "meshes/Prop.gltf".
    if (!std::filesystem::is_regular_file(ContentRoot::Resolve(FileOf(path)), ec))
        return Fail("missing file \"" + FileOf(path) + "\"", whyNot);
    if (!ContentFolder::Contains(ContentRoot::Path(), ContentRoot::Resolve(FileOf(path))))
        return Fail("\"" + path + "\" leads outside the content folder through a link", whyNot);

    // Each nested file is a nested build on the stack: the chain is bounded like the nesting in a file.
    static int loadsInProgress = 0;
    if (loadsInProgress >= ContentLimits::MaxNestedFiles)
        return Fail("\"" + path + "\" is nested more than " + std::to_string(ContentLimits::MaxNestedFiles) +
                        " files deep (templates in templates), the most content may be",
                    whyNot);
    // The destructor lowers the count on every way out, also when an exception passes through.
    struct InProgress {
        InProgress() { ++loadsInProgress; }
        ~InProgress() { --loadsInProgress; }
    } inProgress;
    // Made only after the checks above, so a missing file or one nested too deeply is not marked
    // as failed and can be loaded later. Nested loads add entries of their own while this
    // reference is in use.
    Entry& entry = L().entries[path];
    entry.loading = true;
    ContentProblems problems;
    try {
        if (loader)
            LoadWithLoader(path, *loader, entry, problems);
        else
            LoadJson(path, entry, problems);
    } catch (const std::exception& e) {
        // A loader of another module that throws on bad bytes must not take the game down.
        problems.Add(path, "", std::string("cannot be loaded: ") + e.what());
    }
    entry.loading = false;
    if (!problems.Empty() || !entry.asset) {
        Refuse(path, entry, problems);
        return Fail("\"" + path + "\" has faults and was not loaded", whyNot);
    }
    // Runs only for an accepted asset. When A and B refer to each other and A is loaded first, B's
    // OnLoaded runs while A is still being read.
    entry.asset->OnLoaded();
    // Nothing found here is used to refuse the asset: it stays in the table and is returned.
    DataRules::Check(*entry.asset, path, "/fields");
    return entry.asset.get();
}

const TypeInfo* AssetDatabase::ClassOf(const std::string& contentPath) {
    std::string path = ContentRoot::Normalize(contentPath);
    if (path.empty()) return nullptr;
    // Decided by the suffix alone, without looking whether the file exists.
    if (const LoaderEntry* loader = LoaderFor(path)) return loader->type;
    if (!IsJson(path)) return nullptr;
    // A file already loaded is not read again: templates are asked for their class at every instance.
    if (auto loaded = L().entries.find(path);
        loaded != L().entries.end() && loaded->second.asset && *loaded->second.asset->ClassName())
        if (const TypeInfo* type = ClassLookup::Find(loaded->second.asset->ClassName()))
            return type->kind == TypeKind::Asset ? type : nullptr;
    const std::string name = PeekClassName(path);
    if (name.empty()) return nullptr;
    const TypeInfo* type = ClassLookup::Find(name);
    return type && type->kind == TypeKind::Asset ? type : nullptr;
}

std::vector<ContentProblem> AssetDatabase::ProblemsOf(const std::string& contentPath) {
    // A file turned away before its entry was made, such as a missing one, also gives an empty
    // list.
    auto it = L().entries.find(ContentRoot::Normalize(contentPath));
    return it == L().entries.end() ? std::vector<ContentProblem>{} : it->second.problems;
}

bool AssetDatabase::HasLoaderFor(const std::string& contentPath) {
    return LoaderFor(contentPath) || IsJson(contentPath);
}

// Refusals are forgotten along with the assets, so a file that was mended is tried afresh.
void AssetDatabase::UnloadAll() {
    // Moved out first: destroying an asset may release others.
    auto entries = std::move(L().entries);
    L().entries.clear();
    entries.clear();
}

// Assets already loaded stay in the table; only the ways to load new ones go.
void AssetDatabase::ResetLoaders() {
    F().loaders.clear();
    F().jsonFormats.clear();
}

}  // namespace engine
