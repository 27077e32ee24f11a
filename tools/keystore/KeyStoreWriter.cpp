#include "tools/keystore/KeyStoreWriter.h"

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

Json Scrambled(const std::string& plain) {
    SecureAssetString s(plain);
    Json j = Json::object();
    j["savedValue"] = SecureAssetString::ToHex(s.SavedValue());
    j["savedKey"] = s.SavedKey();
    return j;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

std::string KeyStoreWriter::Write(const std::string& input, std::vector<std::string>& problems) {
    std::set<std::string> known;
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
        if (trimmed.empty() || trimmed[0] == '#') continue;
        size_t eq = trimmed.find('=');
        std::string where = "line " + std::to_string(number);
        if (eq == std::string::npos) {
            problems.push_back(where + ": expected name=value");
            continue;
        }
        std::string name = Trim(trimmed.substr(0, eq));
        if (!known.count(name)) {
            problems.push_back(where + ": unknown key name \"" + name + "\"");
            continue;
        }
        if (!values.emplace(name, Trim(trimmed.substr(eq + 1))).second)
            problems.push_back(where + ": \"" + name + "\" given twice");
    }
    auto value = [&](const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    };
    Json root = Json::object();
    root["class"] = "KeyManager";
    Json fields = Json::object();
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
