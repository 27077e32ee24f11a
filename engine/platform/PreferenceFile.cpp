/*
 * Saves preferences as checksummed JSON in a way that leaves a whole file behind if a save is cut
 * short, and reads them back with a fallback. Write puts the new text in a temporary file, keeps
 * the current file as the backup, and only then renames the new one into place. Load tries the
 * main file and then the backup, moving aside what it cannot read so that it is neither lost nor
 * tried again. Serialize and Parse must agree on the checksum text and on the field names, or
 * existing files stop loading.
 */
#include "engine/platform/PreferenceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFormat = "SplatDuelPreferences";
constexpr int kVersion = 1;

// One hook for the whole process; the function-local static is built on first use, so it does not
// depend on initialisation order.
std::function<bool(PreferenceFile::SaveStep)>& SaveStepHook() {
    static std::function<bool(PreferenceFile::SaveStep)> hook;
    return hook;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// FNV-1a over the entries' canonical text: catches damage that still parses as JSON.
std::string Checksum(const std::string& text) {
    // Saved files carry checksums that began from this basis (one digit short of FNV's own); kept, so that
    // every file ever saved still reads.
    const uint64_t h = Fnv1a(1469598103934665603ull).Add(text).Value();
    // Sixteen hex digits and the terminator; leading zeros are kept because Parse compares the
    // checksum as text.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

// Decides whether text can be stored as a JSON string, since the JSON library throws when it dumps
// invalid UTF-8. The lead byte gives the number of continuation bytes and the first bits of the
// code point; each continuation byte adds six more. C3 A9 gives 3, then 3 * 64 + 41 = 233.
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
        // The sequence would run past the end of the text.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values above the Unicode range. C0 AF, for
        // instance, decodes to 0x2F, which is below the two-byte minimum of 0x80.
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

// Reads only what ToHex writes: pairs of lowercase digits. On failure `out` may hold the bytes
// decoded so far.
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

// The plain field wins if it is a string; otherwise the hex form written by PutText is tried.
bool GetText(const json& entry, const char* name, std::string& out) {
    if (auto it = entry.find(name); it != entry.end() && it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    auto it = entry.find(std::string(name) + "Bytes");
    return it != entry.end() && it->is_string() && FromHex(it->get<std::string>(), out);
}

// JSON has no literal for NaN or infinity, so these become strings that FloatFromJson knows. Other
// floats widen to double without loss and come back as the same float.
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
    // A write that returns 0 sets no errno; clearing it here lets WriteSynced tell that case from
    // a reported error.
    errno = 0;
    const char* p = text.data();
    size_t left = text.size();
    // One write may take only part of the text, so the loop goes on from where it stopped, and an
    // interrupted call is repeated.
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
    // Truncation clears what an earlier save left under this name, and a symbolic link there makes
    // the open fail instead of being written through.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // The mode given to open is ignored for an existing file, hence fchmod. The fsync must succeed
    // before Write renames the file, or a power loss could leave the new name on incomplete
    // contents.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) problem = errno == 0 ? "the disk took no more bytes" : std::strerror(errno);
    // Closing can report a late write error, which fails the save; an earlier problem keeps its
    // own message.
    if (::close(fd) != 0 && ok) {
        problem = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// A rename survives a power loss only once its directory is synced too. Failure is ignored,
// because the new file is already in place by then.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Without a hook every step goes on. A hook that returns false makes Write stop there and leave
// its files as an interrupted save would.
bool Continue(PreferenceFile::SaveStep step) {
    return !SaveStepHook() || SaveStepHook()(step);
}

enum class Presence { Absent, Present, Unknown };

// Whether something is at `path`, without following a link and without throwing: a folder that
// cannot be searched, or a name too long for the system, is Unknown with the cause in `problem`.
Presence Probe(const fs::path& path, std::string& problem) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (!ec) return status.type() == fs::file_type::not_found ? Presence::Absent : Presence::Present;
    // A path whose parent is not a directory counts as absent too, not as unknown.
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return Presence::Absent;
    problem = ec.message();
    return Presence::Unknown;
}

// The whole of a regular file of at most `limit` bytes. Opening never blocks (a FIFO in its place
// would wait for a writer forever), and nothing but a regular file is read.
bool ReadRegularFile(const fs::path& path, size_t limit, std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the checks apply to the very file that is
    // read even if the name is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        ok = false;
    } else if (ok && static_cast<uint64_t>(st.st_size) > limit) {
        problem = "is larger than " + std::to_string(limit >> 20) + " MiB";
        ok = false;
    }
    text.clear();
    char buffer[1 << 14];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (n <= 0) {
            // Zero bytes means the end of the file. An empty file therefore reads successfully,
            // and Parse is what refuses it.
            ok = n == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
        // The limit is tested again while reading, because the file may have grown since fstat.
        if (text.size() > limit) {
            problem = "is larger than " + std::to_string(limit >> 20) + " MiB";
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}
}  // namespace

void PreferenceFile::SetSaveStepHookForTests(std::function<bool(SaveStep)> hook) {
    SaveStepHook() = std::move(hook);
}

// The checksum covers the compact dump of the entries, while the file itself is written indented.
// Parse dumps the entries again before comparing, so whitespace between tokens does not matter,
// but a changed value or order does.
std::string PreferenceFile::Serialize(const PreferenceEntries& entries) {
    json list = json::array();
    for (const auto& [key, value] : entries) {
        json entry = json::object();
        PutText(entry, "key", key);
        if (auto* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (auto* f = std::get_if<float>(&value))
            entry["float"] = FloatToJson(*f);
        else
            PutText(entry, "string", std::get<std::string>(value));
        list.push_back(std::move(entry));
    }
    json root = json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    // Must come before the list is moved into the root.
    root["checksum"] = Checksum(list.dump());
    root["entries"] = std::move(list);
    return root.dump(1, '\t') + "\n";
}

// Checks format, version and checksum before it touches `out`, so a failure there leaves `out` as
// it was. A bad entry found later leaves the entries read before it, which Load clears. If a key
// occurs twice, the last value wins.
bool PreferenceFile::Parse(const std::string& text, PreferenceEntries& out, std::string& problem) {
    // Called with exceptions off: broken text gives a discarded value instead of a throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "is not a valid preferences file (damaged or truncated)";
        return false;
    }
    auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormat) {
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
        std::string key, value;
        float f = 0;
        if (!entry.is_object() || !GetText(entry, "key", key)) {
            problem = "has an entry without a key";
            return false;
        }
        if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer()) {
            // A stored number outside the int range is damage, not a value to wrap around.
            if (i->is_number_unsigned() ? i->get<uint64_t>() > INT32_MAX
                                        : i->get<int64_t>() < INT32_MIN || i->get<int64_t>() > INT32_MAX) {
                problem = "has an int entry out of range";
                return false;
            }
            out[key] = static_cast<int>(i->get<int64_t>());
        } else if (auto fl = entry.find("float"); fl != entry.end() && FloatFromJson(*fl, f)) {
            out[key] = f;
        } else if (GetText(entry, "string", value)) {
            out[key] = value;
        } else {
            problem = "has an entry without a valid value";
            return false;
        }
    }
    return true;
}

bool PreferenceFile::TryRead(const fs::path& path, PreferenceEntries& out, std::string& problem) const {
    std::string text;
    return ReadRegularFile(path, MaxBytes, text, problem) && Parse(text, out, problem);
}

// Returns the message for the caller to log, whether or not the rename worked. Colons in the time
// become dashes, as some file systems forbid them in names, and a name already taken gets "-2",
// "-3" and so on.
std::string PreferenceFile::MoveAside(const fs::path& path, const std::string& problem) const {
    std::string stamp = DeviceClock::Now().ToString();
    for (char& c : stamp)
        if (c == ':') c = '-';
    fs::path target = WithSuffix(path, ".unreadable-" + stamp);
    std::string ignored;
    for (int n = 2; Probe(target, ignored) != Presence::Absent && n < 1000; ++n)
        target = WithSuffix(path, ".unreadable-" + stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec)
        return path.string() + " " + problem + " and could not be moved aside (" + ec.message() +
               "); it is left untouched";
    return path.string() + " " + problem + "; kept as " + target.string();
}

// Failure is never fatal: the result is the main file's entries, the backup's, or none, with flags
// for the backup and for a folder that cannot be searched.
PreferenceFile::Loaded PreferenceFile::Load() const {
    Loaded loaded;
    const fs::path backup = WithSuffix(file_, ".bak");
    std::string problem;
    Presence main = Probe(file_, problem);
    if (main == Presence::Unknown) {
        // The folder cannot be looked into: nothing there can be read, and nothing is moved.
        Log::Warning("[PreferenceStore] " + file_.parent_path().string() + " cannot be read (" + problem +
                     "); the game starts with empty preferences and keeps them in memory");
        loaded.folderUnusable = true;
        return loaded;
    }
    // A temporary file is the remnant of a save that never finished; the files it would have
    // replaced are still whole.
    RemoveQuietly(WithSuffix(file_, ".tmp"));

    bool mainBroken = false;
    if (main == Presence::Present) {
        if (TryRead(file_, loaded.entries, problem)) return loaded;
        Log::Warning("[PreferenceStore] " + MoveAside(file_, problem));
        mainBroken = true;
    }
    // Reached when the main file is absent or unreadable. Without a backup this is either a first
    // start or a loss already logged above; the clear drops entries from a partly parsed main
    // file.
    if (Probe(backup, problem) != Presence::Present) {
        loaded.entries.clear();
        return loaded;
    }
    if (TryRead(backup, loaded.entries, problem)) {
        Log::Warning("[PreferenceStore] Using the previous good copy " + backup.string());
        loaded.fromBackup = true;
        return loaded;
    }
    Log::Warning("[PreferenceStore] " + MoveAside(backup, problem));
    // Parse may have stored some entries before it met the bad one; half a set must not pass for a
    // loaded one.
    loaded.entries.clear();
    if (mainBroken) Log::Warning("[PreferenceStore] No readable preferences left; starting empty");
    return loaded;
}

// The order of steps is what protects the data: up to the last rename the main name still refers
// to the old file, so a failure at an earlier step costs only the new changes.
bool PreferenceFile::Write(const PreferenceEntries& entries, std::string& problem) const {
    std::error_code ec;
    const fs::path dir = file_.parent_path();
    if (!dir.empty()) {
        // A directory made here is private to the player; an existing one is left as it is.
        if (fs::create_directories(dir, ec))
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            problem = "the data directory " + dir.string() + " cannot be made (" + ec.message() + ")";
            return false;
        }
    }
    const fs::path temporary = WithSuffix(file_, ".tmp");
    if (!WriteSynced(temporary, Serialize(entries), problem)) {
        problem = temporary.string() + " cannot be written (" + problem + ")";
        // A partly written file is of no use and may be holding the space that a full disk lacks.
        RemoveQuietly(temporary);
        return false;
    }
    if (!Continue(SaveStep::TemporaryWritten)) {
        problem = "stopped after the temporary file (test)";
        return false;
    }
    // Keep the current file as the previous good copy: a hard link is instant; copy where links fail.
    std::string ignored;
    // On a first save, or after Load moved a damaged file aside, there is no main file and an
    // existing backup stays as it is.
    if (Probe(file_, ignored) == Presence::Present) {
        const fs::path backup = WithSuffix(file_, ".bak");
        const fs::path backupTemporary = WithSuffix(file_, ".bak.tmp");
        // A hard link cannot be made over an existing name, so a remnant has to go first.
        RemoveQuietly(backupTemporary);
        fs::create_hard_link(file_, backupTemporary, ec);
        if (ec) fs::copy_file(file_, backupTemporary, fs::copy_options::overwrite_existing, ec);
        // The copy is completed under its own temporary name and then renamed, so ".bak" is not
        // missing or half written at any moment.
        if (!ec) fs::rename(backupTemporary, backup, ec);
        // Without a previous copy the save still goes on: the new file is whole when it lands.
        if (ec) RemoveQuietly(backupTemporary);
    }
    if (!Continue(SaveStep::BackupKept)) {
        problem = "stopped after the previous copy (test)";
        return false;
    }
    // Both names are in the same directory, so the rename replaces the file in one step: a reader
    // finds either the old contents or the new.
    fs::rename(temporary, file_, ec);
    if (ec) {
        problem = file_.string() + " cannot be replaced (" + ec.message() + ")";
        return false;
    }
    SyncDirectory(dir);
    return true;
}

}  // namespace engine
