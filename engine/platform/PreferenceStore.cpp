#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFormat = "SplatDuelPreferences";
constexpr int kVersion = 1;

std::function<bool(PreferenceStore::SaveStep)>& SaveStepHook() {
    static std::function<bool(PreferenceStore::SaveStep)> hook;
    return hook;
}

std::unique_ptr<PreferenceStore>& SharedStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// FNV-1a over the entries' canonical text: catches damage that still parses as JSON.
std::string Checksum(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

bool IsValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c >> 5) == 0x6)
            extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 0xE)
            extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E)
            extra = 3, cp = c & 0x07;
        else
            return false;
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string ToHex(const std::string& s) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2) return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Text that is not UTF-8 cannot be a JSON string; it is kept byte for byte as hex under "<name>Bytes".
void PutText(json& entry, const char* name, const std::string& text) {
    if (IsValidUtf8(text))
        entry[name] = text;
    else
        entry[std::string(name) + "Bytes"] = ToHex(text);
}

bool GetText(const json& entry, const char* name, std::string& out) {
    if (auto it = entry.find(name); it != entry.end() && it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    auto it = entry.find(std::string(name) + "Bytes");
    return it != entry.end() && it->is_string() && FromHex(it->get<std::string>(), out);
}

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::nanf("");
    else if (s == "Infinity")
        out = INFINITY;
    else if (s == "-Infinity")
        out = -INFINITY;
    else
        return false;
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Durable creation of `path` with `text`, mode 0600.
bool WriteSynced(const fs::path& path, const std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) problem = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    return ok;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Continue(PreferenceStore::SaveStep step) {
    return !SaveStepHook() || SaveStepHook()(step);
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    Load();
}

PreferenceStore& PreferenceStore::Shared() {
    auto& store = SharedStore();
    if (!store) store = std::make_unique<PreferenceStore>(Platform::DataDirectory() / "preferences.json");
    return *store;
}

void PreferenceStore::CloseShared() {
    SharedStore().reset();
}

void PreferenceStore::SetSaveStepHookForTests(std::function<bool(SaveStep)> hook) {
    SaveStepHook() = std::move(hook);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return entries_.count(key) > 0;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                           : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                             : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : defaultValue;
}

void PreferenceStore::Put(const std::string& key, Value value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Compared bit for bit so that a NaN or a changed zero sign still counts as a change.
        bool same =
            it->second.index() == value.index() &&
            (std::holds_alternative<float>(value)
                 ? std::memcmp(&std::get<float>(it->second), &std::get<float>(value), sizeof(float)) == 0
                 : it->second == value);
        if (same) return;
        it->second = std::move(value);
    } else {
        entries_.emplace(key, std::move(value));
    }
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (entries_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

std::string PreferenceStore::Serialize() const {
    json entries = json::array();
    for (const auto& [key, value] : entries_) {
        json entry = json::object();
        PutText(entry, "key", key);
        if (auto* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (auto* f = std::get_if<float>(&value))
            entry["float"] = FloatToJson(*f);
        else
            PutText(entry, "string", std::get<std::string>(value));
        entries.push_back(std::move(entry));
    }
    json root = json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["checksum"] = Checksum(entries.dump());
    root["entries"] = std::move(entries);
    return root.dump(1, '\t') + "\n";
}

bool PreferenceStore::TryRead(const fs::path& path, std::map<std::string, Value>& out,
                              std::string& problem) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    json root = json::parse(buffer.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "is not a valid preferences file (damaged or truncated)";
        return false;
    }
    if (root.value("format", std::string()) != kFormat) {
        problem = "is not a preferences file";
        return false;
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
        problem = "has an unknown version";
        return false;
    }
    auto entries = root.find("entries");
    auto checksum = root.find("checksum");
    if (entries == root.end() || !entries->is_array() || checksum == root.end() || !checksum->is_string() ||
        checksum->get<std::string>() != Checksum(entries->dump())) {
        problem = "fails its checksum (damaged)";
        return false;
    }
    out.clear();
    for (const json& entry : *entries) {
        std::string key, text;
        float f = 0;
        if (!entry.is_object() || !GetText(entry, "key", key)) {
            problem = "has an entry without a key";
            return false;
        }
        if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer()) {
            out[key] = static_cast<int>(i->get<int64_t>());
        } else if (auto fl = entry.find("float"); fl != entry.end() && FloatFromJson(*fl, f)) {
            out[key] = f;
        } else if (GetText(entry, "string", text)) {
            out[key] = text;
        } else {
            problem = "has an entry without a valid value";
            return false;
        }
    }
    return true;
}

void PreferenceStore::MoveAside(const fs::path& path, const std::string& problem) const {
    std::string stamp = DeviceClock::Now().ToString();
    for (char& c : stamp)
        if (c == ':') c = '-';
    fs::path target = WithSuffix(path, ".unreadable-" + stamp);
    for (int n = 2; fs::exists(target); ++n)
        target = WithSuffix(path, ".unreadable-" + stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec)
        Log::Warning("[PreferenceStore] " + path.string() + " " + problem +
                     " and could not be moved aside (" + ec.message() + "); it is left untouched");
    else
        Log::Warning("[PreferenceStore] " + path.string() + " " + problem + "; kept as " + target.string());
}

void PreferenceStore::Load() {
    const fs::path backup = WithSuffix(file_, ".bak");
    // A temporary file is the remnant of a save that never finished; the files it would have
    // replaced are still whole.
    std::error_code ec;
    fs::remove(WithSuffix(file_, ".tmp"), ec);

    std::string problem;
    bool mainBroken = false;
    if (fs::exists(file_)) {
        if (TryRead(file_, entries_, problem)) return;
        MoveAside(file_, problem);
        mainBroken = true;
    }
    if (!fs::exists(backup)) {
        entries_.clear();
        return;
    }
    if (TryRead(backup, entries_, problem)) {
        Log::Warning("[PreferenceStore] Using the previous good copy " + backup.string());
        // Write the recovered state back as the main file at the next save.
        dirty_ = true;
        return;
    }
    MoveAside(backup, problem);
    entries_.clear();
    if (mainBroken) Log::Warning("[PreferenceStore] No readable preferences left; starting empty");
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    std::error_code ec;
    const fs::path dir = file_.parent_path();
    if (!dir.empty()) {
        // A directory made here is private to the player; an existing one is left as it is.
        if (fs::create_directories(dir, ec))
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    const fs::path temporary = WithSuffix(file_, ".tmp");
    std::string problem;
    if (!WriteSynced(temporary, Serialize(), problem)) {
        Log::Warning("[PreferenceStore] Could not write " + temporary.string() + ": " + problem);
        fs::remove(temporary, ec);
        return false;
    }
    if (!Continue(SaveStep::TemporaryWritten)) return false;
    // Keep the current file as the previous good copy: a hard link is instant; copy where links fail.
    if (fs::exists(file_)) {
        const fs::path backup = WithSuffix(file_, ".bak");
        const fs::path backupTemporary = WithSuffix(file_, ".bak.tmp");
        fs::remove(backupTemporary, ec);
        fs::create_hard_link(file_, backupTemporary, ec);
        if (ec) fs::copy_file(file_, backupTemporary, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(backupTemporary, backup, ec);
        if (ec) Log::Warning("[PreferenceStore] Could not keep the previous copy as " + backup.string());
    }
    if (!Continue(SaveStep::BackupKept)) return false;
    fs::rename(temporary, file_, ec);
    if (ec) {
        Log::Warning("[PreferenceStore] Could not replace " + file_.string() + ": " + ec.message());
        return false;
    }
    SyncDirectory(dir);
    dirty_ = false;
    return true;
}

}  // namespace engine
