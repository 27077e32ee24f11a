#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One fault in a content file: the file's content path, where in the document (a JSON pointer such as
/// "/root/children/0/components/1/fields/_speed"; "/" for the whole document) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;

    /// "<file>: <json path>: <problem>", the form the log and the checker print.
    std::string ToString() const;
};

/// The faults found while loading one or more files.
class ContentProblems {
public:
    void Add(std::string file, std::string path, std::string message);
    void Append(const std::vector<ContentProblem>& more);
    const std::vector<ContentProblem>& All() const { return problems_; }
    bool Empty() const { return problems_.empty(); }
    size_t Count() const { return problems_.size(); }
    /// Each problem as an error line on the engine log.
    void LogErrors() const;

private:
    std::vector<ContentProblem> problems_;
};

/// A JSON pointer one level below `parent` (escapes '~' and '/').
std::string JsonPointerChild(std::string_view parent, std::string_view key);
std::string JsonPointerChild(std::string_view parent, size_t index);

}  // namespace engine
