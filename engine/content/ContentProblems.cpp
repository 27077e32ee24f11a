/*
 * Formats, gathers and logs content faults, and builds the JSON pointers that say where in a
 * document each one sits.
 */
#include "engine/content/ContentProblems.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentProblem::ToString() const {
    return file + ": " + (path.empty() ? std::string("/") : path) + ": " + message;
}

void ContentProblems::Add(std::string file, std::string path, std::string message) {
    problems_.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentProblems::Append(const std::vector<ContentProblem>& more) {
    problems_.insert(problems_.end(), more.begin(), more.end());
}

void ContentProblems::LogErrors() const {
    for (const ContentProblem& p : problems_) Log::Error(p.ToString());
}

std::string JsonPointerChild(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out += '/';
    for (char c : key) {
        // '~' has to be escaped along with '/': the key "a/b" becomes "a~1b", so a key that really
        // is "a~1b" must become "a~01b" to stay distinct.
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPointerChild(std::string_view parent, size_t index) {
    // Digits never need escaping, so the index is appended as it is.
    return std::string(parent) + "/" + std::to_string(index);
}

}  // namespace engine
