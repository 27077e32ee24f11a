#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PreferenceFile.h"

namespace engine {

class PreferenceWriter;

/// The key-value store of the player's data: string, int and float entries, kept in memory and
/// written to one file (see PreferenceFile for how the file stays whole through crashes and damage).
/// Writes run on a writer thread: the caller hands over a snapshot and never waits for the disk.
/// A write that fails leaves the entries in memory, is said once per cause on the caller's thread,
/// and is tried again at the next save.
class PreferenceStore {
public:
    /// Opens the store kept in `file` (read now; no file means an empty store).
    explicit PreferenceStore(std::filesystem::path file);
    /// Waits for the write in progress; does not save.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The process-wide store in Platform::DataDirectory()/preferences.json, opened on first use.
    static PreferenceStore& Shared();
    /// Drops the shared store without saving; the next Shared() opens it again (tests, data dir change).
    static void CloseShared();

    bool HasKey(const std::string& key) const;
    /// Whether the entry under the key is of kind T (int, float or std::string); false when absent.
    template <class T>
    bool Holds(const std::string& key) const {
        auto it = entries_.find(key);
        return it != entries_.end() && std::holds_alternative<T>(it->second);
    }
    /// An entry of another kind counts as absent.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    /// Hands the entries to the writer thread when they changed since the last save and returns at
    /// once; changes made while a write runs go into the next one.
    void RequestSave();
    /// RequestSave, then waits until the file holds the entries (pause, focus loss, exit). False when
    /// the file could not be written; the entries stay in memory and the old file stays intact.
    bool Save();
    const std::filesystem::path& File() const { return file_.Path(); }

    using SaveStep = PreferenceFile::SaveStep;
    static void SetSaveStepHookForTests(std::function<bool(SaveStep)> hook) {
        PreferenceFile::SetSaveStepHookForTests(std::move(hook));
    }

private:
    void Put(const std::string& key, PreferenceValue value);
    /// Takes the outcome of the writes finished since the last look: false when the newest failed.
    bool TakeWriteOutcome();

    PreferenceFile file_;
    PreferenceEntries entries_;
    bool dirty_ = false;
    std::unique_ptr<PreferenceWriter> writer_;  // started at the first save
    uint64_t writesSeen_ = 0;
    bool lastWriteFailed_ = false;
    std::string reportedProblem_;
};

}  // namespace engine
