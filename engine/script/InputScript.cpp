/*
 * Turns script text into a list of typed commands, or into one error message that names the file
 * and line. Load checks that the path is a regular file of limited size, reads it and hands the
 * text to Parse. Parse strips comments and outer blanks line by line, looks the first word up in
 * the keyword table and lets a LineReader check the arguments and fill the command. The first bad
 * line ends the parse, and the commands read before it are dropped. The file name stays with the
 * script, for messages and as the base folder of output files.
 */
#include "engine/script/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

struct KeywordInfo {
    const char* word;
    ScriptOp op;
    const char* arguments;  // for messages
};
// Serves both directions: FindKeyword goes from word to operation, InputScript::Keyword from
// operation to word. An operation without a row could not be written in a script and would be
// spelled "?" in messages.
constexpr KeywordInfo kKeywords[] = {
    {"wait", ScriptOp::Wait, "SECONDS"},
    {"frames", ScriptOp::Frames, "N"},
    {"tap", ScriptOp::Tap, "X Y"},
    {"press", ScriptOp::Press, "X Y"},
    {"release", ScriptOp::Release, "X Y"},
    {"hold", ScriptOp::Hold, "X Y SECONDS"},
    {"tapui", ScriptOp::TapUI, "PATH"},
    {"wait-event", ScriptOp::WaitEvent, "NAME [TIMEOUT]"},
    {"wait-for", ScriptOp::WaitFor, "PATH [TIMEOUT]"},
    {"screenshot", ScriptOp::Screenshot, "FILE.png"},
    {"dump-ui", ScriptOp::DumpUI, "FILE"},
    {"expect-log", ScriptOp::ExpectLog, "TEXT"},
    {"expect-event", ScriptOp::ExpectEvent, "NAME [COUNT]"},
    {"expect-text", ScriptOp::ExpectText, "PATH TEXT"},
    {"raise", ScriptOp::Raise, "NAME"},
    {"quit", ScriptOp::Quit, "[CODE]"},
};

// Whole words are compared, case included, so "wait" does not match "wait-event" and "Wait" is
// unknown. The result points into the constant table and stays valid for the whole run.
const KeywordInfo* FindKeyword(std::string_view word) {
    for (const KeywordInfo& k : kKeywords)
        if (word == k.word) return &k;
    return nullptr;
}

bool IsSpace(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast. A carriage return counts as a blank, so Trim also cleans up CRLF line
    // ends.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

/// The line without its comment: `#` at the start or after a blank begins one.
std::string_view StripComment(std::string_view line) {
    // "wait 1 # pause" loses its comment, while "tapui Item#2" keeps the whole name because no
    // blank precedes the mark.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// The words are views into s, so they are valid only while the text behind it lives.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        // Trailing blanks would otherwise add an empty last word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// from_chars stops at the first character it cannot use, so the end pointer is checked too: "1.5s"
// would otherwise pass as 1.5. It also accepts "inf" and "nan", which isfinite turns away.
bool ToDouble(std::string_view s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(std::string_view s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool EndsWithPng(std::string_view s) {
    // Needs at least one character before the extension, so a bare ".png" is refused.
    if (s.size() < 5) return false;
    std::string tail(s.substr(s.size() - 4));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

/// Reads the arguments of one command into it; each step returns false (with the reason) on a bad one.
class LineReader {
public:
    // Holds references to the command and keyword and views into the line, so it must not outlive
    // them. Parse uses it as a temporary within one statement.
    LineReader(ScriptCommand& command, const KeywordInfo& keyword, std::vector<std::string_view> args,
               std::string_view rest)
        : c_(command), keyword_(keyword), args_(std::move(args)), rest_(rest) {}

    /// Empty when the line is good, else why not.
    std::string Read() {
        bool ok = Check();
        return ok ? std::string() : std::string(keyword_.word) + ": " + reason_;
    }

private:
    bool Check() {
        // Count comes first in these chains because Number and Integer index the arguments without
        // a bounds check of their own.
        switch (c_.op) {
            case ScriptOp::Wait:
                return Count(1, 1) && Number(0, c_.seconds, "SECONDS");
            case ScriptOp::Frames:
                return Count(1, 1) && Integer(0, 0, kMaxCount, c_.count, "N");
            case ScriptOp::Tap:
            case ScriptOp::Press:
            case ScriptOp::Release:
                return Count(2, 2) && Position();
            case ScriptOp::Hold:
                return Count(3, 3) && Position() && Number(2, c_.seconds, "SECONDS");
            case ScriptOp::TapUI:
            case ScriptOp::ExpectLog:
                return Text();
            case ScriptOp::Screenshot:
                return Text() && (EndsWithPng(c_.text) || Fail("FILE must end in .png"));
            case ScriptOp::DumpUI:
                return Text();
            case ScriptOp::WaitEvent:
            case ScriptOp::WaitFor:
                // The default goes in first; Number replaces it only when a second argument is
                // present.
                c_.seconds = InputScript::kDefaultTimeout;
                if (!Count(1, 2)) return false;
                c_.text = std::string(args_[0]);
                return args_.size() == 1 || Number(1, c_.seconds, "TIMEOUT");
            case ScriptOp::ExpectText: {
                // Count(2, 2) cannot succeed here and is called for its message. More than two
                // words are accepted, since the expected text may contain blanks.
                if (args_.size() < 2) return Count(2, 2);
                c_.text = std::string(args_[0]);
                // The rest of the line begins with the path, so cutting off its length leaves
                // blanks and the text. "HUD/Score Total:  10" gives the path HUD/Score and the
                // expected text "Total:  10", with both inner blanks.
                std::string_view rest = rest_.substr(args_[0].size());
                while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
                c_.expected = std::string(rest);
                return true;
            }
            case ScriptOp::Raise:
                if (!Count(1, 1)) return false;
                c_.text = std::string(args_[0]);
                return true;
            case ScriptOp::ExpectEvent:
                c_.count = 1;
                if (!Count(1, 2)) return false;
                c_.text = std::string(args_[0]);
                return args_.size() == 1 || Integer(1, 1, kMaxCount, c_.count, "COUNT");
            case ScriptOp::Quit:
                c_.count = 0;
                return Count(0, 1) && (args_.empty() || Integer(0, 0, 255, c_.count, "CODE"));
        }
        return Fail("unsupported");
    }

    // Small enough for a 32-bit int, so the narrowing cast in Integer loses nothing.
    static constexpr long long kMaxCount = 1 << 30;

    // Returns false so that a check can store its reason and fail in a single expression.
    bool Fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }
    bool Count(size_t min, size_t max) {
        if (args_.size() >= min && args_.size() <= max) return true;
        return Fail(std::string("expects ") + keyword_.arguments + ", got " + std::to_string(args_.size()) +
                    " argument" + (args_.size() == 1 ? "" : "s"));
    }
    bool Number(size_t index, double& out, const char* name) {
        std::string word(args_[index]);
        if (!ToDouble(args_[index], out)) return Fail(std::string(name) + " is not a number: " + word);
        if (out < 0) return Fail(std::string(name) + " must not be negative: " + word);
        return true;
    }
    bool Position() {
        double x = 0, y = 0;
        if (!Number(0, x, "X") || !Number(1, y, "Y")) return false;
        c_.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    bool Integer(size_t index, long long min, long long max, int& out, const char* name) {
        long long n = 0;
        // The range is tested on the wide value, before narrowing; on failure out keeps its old
        // value.
        if (!ToInt(args_[index], n) || n < min || n > max)
            return Fail(std::string(name) + " must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ": " + std::string(args_[index]));
        out = static_cast<int>(n);
        return true;
    }
    /// The rest of the line, inner blanks kept.
    bool Text() {
        c_.text = std::string(rest_);
        return !c_.text.empty() || Fail(std::string("expects ") + keyword_.arguments);
    }

    ScriptCommand& c_;
    const KeywordInfo& keyword_;
    std::vector<std::string_view> args_;
    std::string_view rest_;
    std::string reason_;
};

}  // namespace

const char* InputScript::Keyword(ScriptOp op) {
    for (const auto& k : kKeywords)
        if (k.op == op) return k.word;
    return "?";
}

std::string InputScript::Where(const ScriptCommand& command) const {
    return fileName_ + ":" + std::to_string(command.line);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script.fileName_ = fileName;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        line = Trim(StripComment(line));
        if (line.empty()) continue;

        std::vector<std::string_view> words = Words(line);
        // The line is trimmed and not empty, so there is at least one word.
        std::string_view keyword = words.front();
        const KeywordInfo* found = FindKeyword(keyword);
        std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (!found) {
            error = where + "unknown command '" + std::string(keyword) + "'";
            return std::nullopt;
        }
        ScriptCommand command;
        command.op = found->op;
        command.line = lineNumber;
        words.erase(words.begin());
        // The keyword is removed from both forms of the arguments: the word list and the raw rest,
        // which commands taking free text need with its inner blanks.
        std::string reason = LineReader(command, *found, words, Trim(line.substr(keyword.size()))).Read();
        if (!reason.empty()) {
            error = where + reason;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = path + ": no such script file";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = path + ": is a folder, not a script file";
        return std::nullopt;
    }
    // Tested before the file is opened, because opening a FIFO can block until something writes to
    // it.
    if (!fs::is_regular_file(status)) {
        error = path + ": not a regular file (a device, pipe or socket cannot be a script)";
        return std::nullopt;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileSize) {
        error = path + ": the script is larger than " + std::to_string(kMaxFileSize / 1024) + " KiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    // Read at most one byte past the limit: the file may grow between the size check and the read.
    std::string text(static_cast<size_t>(kMaxFileSize) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail bit, which is expected here; gcount
    // tells how much really arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) {
        error = path + ": the script is larger than " + std::to_string(kMaxFileSize / 1024) + " KiB";
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::string InputScript::Resolve(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_absolute()) return file;
    // With the script "tests/menu.txt", "a.png" becomes "tests/a.png". A script name without a
    // folder has an empty parent, so the file stays relative to the working directory.
    return (std::filesystem::path(fileName_).parent_path() / p).string();
}

}  // namespace engine
