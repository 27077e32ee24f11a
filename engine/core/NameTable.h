#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Names given small numbers on first use (shader properties, tags, animator parameters): the same name
/// always gives the same id for the life of the program, so an id can be looked up once and compared
/// every frame. Id 0 is the name the table starts with.
class NameTable {
public:
    explicit NameTable(std::string first = "") { Id(first); }

    int Id(std::string_view name) {
        std::lock_guard<std::mutex> hold(lock_);
        auto it = ids_.find(std::string(name));
        if (it != ids_.end()) return it->second;
        const int id = static_cast<int>(names_.size());
        names_.emplace_back(name);
        ids_.emplace(names_.back(), id);
        return id;
    }
    /// The name of an id; the first name for an id never given.
    const std::string& Name(int id) {
        std::lock_guard<std::mutex> hold(lock_);
        return id > 0 && id < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(id)] : names_[0];
    }

private:
    std::mutex lock_;
    std::unordered_map<std::string, int> ids_;
    std::deque<std::string> names_;  // grows without moving: names handed out stay valid
};

}  // namespace engine
