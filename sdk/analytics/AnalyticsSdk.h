#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk::analytics {

/// An event's parameters; a value without text is a null parameter.
using EventParameters = std::map<std::string, std::optional<std::string>>;

enum class LogLevel { Verbose, Debug, Info, Warn, Error };

/// How a session is built before it starts.
struct SessionOptions {
    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Warn;
    bool messaging = false;
    bool includeBackgroundSessionsInMetrics = false;
};

/// The analytics SDK: name the app's version, start a session with the API key, log events.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void SetVersionName(const std::string& versionName) = 0;
    virtual void StartSession(const SessionOptions& options, const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& eventId, const EventParameters& parameters) = 0;

    static AnalyticsSdk& Instance();
    static void SetInstance(std::shared_ptr<AnalyticsSdk> sdk);
};

}  // namespace sdk::analytics
