#pragma once
#include <string>
#include <unordered_map>

/// One column of the translation tables: its name (the header cell) and its texts by key.
class Language {
public:
    explicit Language(std::string name) : Name(std::move(name)) {}
    const std::string Name;
    std::unordered_map<std::string, std::string> Terms;
};
