#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Linked GL programs kept on disk between runs, where the driver can hand them out and take them back
/// (program binaries: OpenGL 4.1, OpenGL ES 3.0, GL_ARB_get_program_binary). Each file is named after a
/// hash of the driver's identity and both sources, so a driver update or a changed shader never picks
/// up an old binary; one the driver refuses anyway is deleted and the program compiled again.
class ProgramBinaryCache {
public:
    /// Asks the current context whether it can save programs, and what it is (vendor, renderer, version).
    void Initialise();
    /// The folder to keep binaries in (made on first save); empty turns the cache off.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    bool Enabled() const { return formats_ > 0 && !folder_.empty(); }

    /// The file name for a program of these sources on this driver.
    std::string Key(const std::string& vertexSource, const std::string& fragmentSource) const;
    /// Gives `program` the saved binary; false when there is none or the driver refuses it.
    bool Load(unsigned program, const std::string& key) const;
    /// Asks for the binary of `program` to be retrievable; call before linking it.
    void PrepareLink(unsigned program) const;
    /// Saves a linked program's binary (best effort: a failed write only costs a compile next time).
    void Save(unsigned program, const std::string& key) const;

private:
    std::filesystem::path FileOf(const std::string& key) const { return folder_ / (key + ".bin"); }

    int formats_ = 0;
    std::string driver_;
    std::filesystem::path folder_;
};

}  // namespace engine
