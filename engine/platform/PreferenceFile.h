#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue>;

/// The file behind the preference store. Writing is durable: a temporary file, synced, renamed over
/// the file after the previous file is kept as "<file>.bak"; files are readable by their owner only.
/// Reading takes only a regular file of at most MaxBytes; anything else in its place (damaged,
/// truncated, a FIFO, a folder, too large) is moved aside as "<file>.unreadable-<time>", never
/// overwritten, and the previous good copy is used instead.
class PreferenceFile {
public:
    static constexpr size_t MaxBytes = 64u << 20;

    explicit PreferenceFile(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& Path() const { return file_; }

    struct Loaded {
        PreferenceEntries entries;
        bool fromBackup = false;      // the main file was unreadable; the next save writes it back
        bool folderUnusable = false;  // the folder could not be looked into (said already)
    };
    /// Reads the file (or its previous copy) without throwing, whatever the folder's state; what went
    /// wrong is logged as a warning naming the real cause.
    Loaded Load() const;
    /// Writes `entries` durably. False with the cause (naming the path) when it could not.
    bool Write(const PreferenceEntries& entries, std::string& problem) const;

    /// The file's text for `entries`, and the entries of a file's text (false with the problem).
    static std::string Serialize(const PreferenceEntries& entries);
    static bool Parse(const std::string& text, PreferenceEntries& out, std::string& problem);

    /// The steps of a write; a test hook returning false at a step stops the write there, as a crash would.
    enum class SaveStep { TemporaryWritten, BackupKept };
    static void SetSaveStepHookForTests(std::function<bool(SaveStep)> hook);

private:
    bool TryRead(const std::filesystem::path& path, PreferenceEntries& out, std::string& problem) const;
    std::string MoveAside(const std::filesystem::path& path, const std::string& problem) const;

    std::filesystem::path file_;
};

}  // namespace engine
