/*
 * Converts name=value lines into the JSON text of a KeyManager asset, with each value in its
 * SecureAssetString form, and stores such text on disk. Write works purely in memory and Save does
 * no parsing. Write returns a complete asset even when it has added problems, so the caller must
 * look at those before passing the text to Save. The field table decides both which names are
 * accepted and the order of the output.
 */
#include "tools/keystore/KeyStoreWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/foundation/keys/SecureAssetString.h"

namespace {
using Json = nlohmann::ordered_json;

// The KeyManager fields in declared order, and whether each has one value per mobile platform.
const std::vector<std::pair<std::string, bool>> kFields = {
    {"localizationGameSheet", false},
    {"flurry", true},
    {"noAds", true},
    {"appLovinSDK", false},
    {"appLovinInterstitial", true},
    {"appLovinRewarded", true},
    {"appsFlyer", false},
    {"appStoreAppId", false},
};

// Both members are taken from the same SecureAssetString object, so value and key belong together.
// An empty text is passed through the same way, which gives unset keys the same shape.
Json Scrambled(const std::string& plain) {
    SecureAssetString s(plain);
    Json j = Json::object();
    j["savedValue"] = SecureAssetString::ToHex(s.SavedValue());
    j["savedKey"] = s.SavedKey();
    return j;
}

// Carriage returns are stripped too, so input with Windows line ends reads the same. Text that is
// all blanks gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

std::string KeyStoreWriter::Write(const std::string& input, std::vector<std::string>& problems) {
    std::set<std::string> known;
    // A per-platform field is known only by its full names: flurry gives flurry.android and
    // flurry.ios, and a bare flurry is rejected below with a hint.
    for (const auto& [name, perPlatform] : kFields) {
        if (perPlatform) {
            known.insert(name + ".android");
            known.insert(name + ".ios");
        } else {
            known.insert(name);
        }
    }
    std::map<std::string, std::string> values;
    std::istringstream lines(input);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string trimmed = Trim(line);
        // Only a # at the start of a line makes it a comment; one inside a value is kept.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The first equals sign splits the line, so a value may contain more of them:
        // noAds.ios=a=b stores a=b.
        size_t eq = trimmed.find('=');
        std::string where = "line " + std::to_string(number);
        if (eq == std::string::npos) {
            problems.push_back(where + ": expected name=value");
            continue;
        }
        std::string name = Trim(trimmed.substr(0, eq));
        if (!known.count(name)) {
            // The line may be a secret pasted in the wrong place: only a name of ours is repeated.
            if (known.count(name + ".android"))
                problems.push_back(where + ": \"" + name + "\" takes one value per platform: \"" + name +
                                   ".android\" and \"" + name + ".ios\"");
            else
                problems.push_back(where + ": unknown key name (see the names in tools/keystore/main.cpp)");
            continue;
        }
        // emplace does not overwrite, so the first value stays and the repeat is reported.
        if (!values.emplace(name, Trim(trimmed.substr(eq + 1))).second)
            problems.push_back(where + ": \"" + name + "\" given twice");
    }
    bool anyKey = false;
    for (const auto& [name, v] : values) anyKey = anyKey || !v.empty();
    // Names with empty values do not count as keys. The message is added only when no line was
    // faulty, as those problems already explain the missing keys.
    if (!anyKey && problems.empty())
        problems.push_back("the input holds no keys; the key store is left as it is");
    auto value = [&](const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
    Json root = Json::object();
    root["class"] = "KeyManager";
    Json fields = Json::object();
    // Every field is written, with an empty value for a name that was not given. The ordered JSON
    // type keeps this insertion order.
    for (const auto& [name, perPlatform] : kFields) {
        Json field = Json::object();
        if (perPlatform) {
            field["androidKey"] = Scrambled(value(name + ".android"));
            field["iOSKey"] = Scrambled(value(name + ".ios"));
        } else {
            field["key"] = Scrambled(value(name));
        }
        fields[name] = std::move(field);
    }
    root["fields"] = std::move(fields);
    return root.dump(2) + "\n";
}

bool KeyStoreWriter::Save(const std::string& path, const std::string& asset, std::string& problem) {
    // Written beside the store and renamed over it: a failed write leaves the old store whole.
    const std::string temporary = path + ".tmp";
    // O_TRUNC drops what an earlier run may have left, and O_NOFOLLOW makes the open fail if the
    // temporary name is a symbolic link.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
        return false;
    }
    // The mode given to open applies only to a newly created file, so an existing one is narrowed
    // to its owner here, before any key is written.
    bool ok = ::fchmod(fd, 0600) == 0;
    // write may accept only part of the data: if 4 of 10 bytes go out, the next round sends the
    // remaining 6 from offset 4. An interrupted call is simply repeated.
    for (size_t done = 0; ok && done < asset.size();) {
        ssize_t n = ::write(fd, asset.data() + done, asset.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data is flushed to disk before the rename, so the store's name is not moved to contents
    // that are still unwritten.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) problem = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
    // The descriptor is closed in every case, but a close error is reported only if nothing failed
    // earlier, which keeps the first message.
    if (::close(fd) != 0 && ok) {
        problem = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
        ok = false;
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (ok && ec) {
        problem = "cannot replace " + path + " (" + ec.message() + ")";
        ok = false;
    }
    // The removal reuses ec and its outcome is ignored; problem already holds the text of the real
    // failure.
    if (!ok) std::filesystem::remove(temporary, ec);
    return ok;
}
