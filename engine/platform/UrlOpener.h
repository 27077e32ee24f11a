#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Hands a link to the system (the browser, the mail client, the store).
class UrlOpener {
public:
    /// Starts a program from an argument vector, without a shell; false when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens an http, https, mailto or market link. Anything else, and any text with blanks or
    /// control characters (which a shell or the opener could split into two arguments), is refused
    /// with a warning and false. On desktop the link goes to `xdg-open` as its one argument.
    static bool Open(std::string_view url);
    /// True when Open would pass the link on.
    static bool IsAllowed(std::string_view url);

    /// Replaces how programs are started (tests record the argument vector); empty restores the default.
    static void SetLauncher(Launcher launcher);
};

}  // namespace engine
