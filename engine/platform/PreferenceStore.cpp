/*
 * Keeps typed key-value entries in memory, loads them once at construction and hands a full copy
 * to a writer when they have changed. Setters and deletions only alter the map and raise dirty_;
 * RequestSave lowers it on handover, and TakeWriteOutcome raises it again if the newest finished
 * write failed. A failure therefore surfaces at a later RequestSave or Save. Nothing here locks
 * the map or the flags, so a call that changes a store must not overlap another call on it.
 */
#include "engine/platform/PreferenceStore.h"

#include <cstring>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Stands in reportedProblem_ for a real cause: the first failed write replaces it silently, after
// which only a different cause is logged.
constexpr const char* kFolderSaidAtOpening = "(the folder, said at opening)";

struct SharedStoreSlot {
    std::unique_ptr<PreferenceStore> store;
};
std::unique_ptr<PreferenceStore>& SharedStore() {
    return EngineContext::Current().Get<SharedStoreSlot>().store;
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    PreferenceFile::Loaded loaded = file_.Load();
    entries_ = std::move(loaded.entries);
    // Write the recovered state back as the main file at the next save.
    dirty_ = loaded.fromBackup;
    // The opening said what is wrong with the folder: the saves that fail for it say nothing more.
    if (loaded.folderUnusable) reportedProblem_ = kFolderSaidAtOpening;
}

// Defined here because the header only forward-declares PreferenceWriter, and destroying the
// unique_ptr needs the complete type.
PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::Shared() {
    auto& store = SharedStore();
    if (!store) store = std::make_unique<PreferenceStore>(Platform::DataDirectory() / "preferences.json");
    return *store;
}

// References obtained from Shared() dangle after this.
void PreferenceStore::CloseShared() {
    SharedStore().reset();
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return entries_.count(key) > 0;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                           : defaultValue;
}

// Kinds are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) returns 0.5.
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

void PreferenceStore::Put(const std::string& key, PreferenceValue value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Compared bit for bit so that a NaN or a changed zero sign still counts as a change.
        bool same =
            it->second.index() == value.index() &&
            (std::holds_alternative<float>(value)
                 ? std::memcmp(&std::get<float>(it->second), &std::get<float>(value), sizeof(float)) == 0
                 : it->second == value);
        // Storing an identical value leaves dirty_ alone, so it causes no write. The index check
        // above runs first, which keeps std::get<float> from throwing on an entry of another kind.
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

bool PreferenceStore::TakeWriteOutcome() {
    if (!writer_) return true;
    PreferenceWriter::Outcome outcome = writer_->LastOutcome();
    // The counter tells a new outcome from one already handled. With writesSeen_ at 3 and writes
    // at 5, only the fifth result is judged, which suffices because each snapshot holds the whole
    // map.
    if (outcome.writes == writesSeen_) return !lastWriteFailed_;
    writesSeen_ = outcome.writes;
    lastWriteFailed_ = outcome.problem.has_value();
    if (lastWriteFailed_) {
        dirty_ = true;  // tried again at the next save
        if (*outcome.problem != reportedProblem_ && reportedProblem_ != kFolderSaidAtOpening)
            Log::Warning("[PreferenceStore] Could not save the preferences: " + *outcome.problem +
                         ". The game plays on and keeps them in memory.");
        reportedProblem_ = *outcome.problem;
    } else if (!reportedProblem_.empty()) {
        Log::Info("[PreferenceStore] The preferences are saved again in " + File().string());
        reportedProblem_.clear();
    }
    return !lastWriteFailed_;
}

void PreferenceStore::RequestSave() {
    // Must come before the dirty_ check: a failed earlier write sets the flag again here, so its
    // entries are resubmitted even without a new change.
    TakeWriteOutcome();
    if (!dirty_) return;
    if (!writer_) writer_ = std::make_unique<PreferenceWriter>(file_);
    writer_->Submit(entries_);
    dirty_ = false;
}

bool PreferenceStore::Save() {
    RequestSave();
    // Waits even if nothing was submitted just now, since a write from an earlier RequestSave may
    // still be running.
    if (writer_) writer_->Wait();
    return TakeWriteOutcome();
}

}  // namespace engine
