#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The key-value store of the player's data: string, int and float entries, kept in memory and
/// written to one file on Save(). Saving writes a temporary file, syncs it and renames it over the
/// file, after keeping the previous file as "<file>.bak"; the file is readable by its owner only.
/// A file that cannot be read back is moved aside ("<file>.unreadable-<time>"), never overwritten,
/// and the previous good copy is used instead, with a warning.
class PreferenceStore {
public:
    /// Opens the store kept in `file` (read now; no file means an empty store).
    explicit PreferenceStore(std::filesystem::path file);

    /// The process-wide store in Platform::DataDirectory()/preferences.json, opened on first use.
    static PreferenceStore& Shared();
    /// Drops the shared store without saving; the next Shared() opens it again (tests, data dir change).
    static void CloseShared();

    bool HasKey(const std::string& key) const;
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

    /// Writes the entries to the file when they changed since the last save. False (with a warning)
    /// when the file could not be written; the entries stay in memory and the old file stays intact.
    bool Save();
    const std::filesystem::path& File() const { return file_; }

    /// The steps of a save; a test hook returning false at a step stops the save there, as a crash would.
    enum class SaveStep { TemporaryWritten, BackupKept };
    static void SetSaveStepHookForTests(std::function<bool(SaveStep)> hook);

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    bool TryRead(const std::filesystem::path& path, std::map<std::string, Value>& out,
                 std::string& problem) const;
    void MoveAside(const std::filesystem::path& path, const std::string& problem) const;
    std::string Serialize() const;
    void Put(const std::string& key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
    bool dirty_ = false;
};

}  // namespace engine
