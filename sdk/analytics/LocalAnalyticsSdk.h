#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AnalyticsSdkSettings.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/EventUploader.h"
#include "sdk/core/SdkCall.h"

namespace sdk::analytics {

/// Stand-in for the analytics SDK. Records "SetVersionName" [version], "StartSession" [crash reporting,
/// logging, log level, messaging, background sessions, api key] and "LogEvent" [event id] in memory (the
/// key is never logged or written). Once a session started, every logged event gets an id and is
/// appended to the event files in <data directory>/analytics and, with an endpoint, sent from there.
/// Events logged before a session are dropped, as the real SDK drops them.
class LocalAnalyticsSdk : public AnalyticsSdk, public CallRecorder {
public:
    /// Content path of the settings read when a session starts.
    static constexpr const char* SettingsPath = "sdk/Analytics.json";

    LocalAnalyticsSdk() = default;
    ~LocalAnalyticsSdk() override;

    void SetVersionName(const std::string& versionName) override;
    void StartSession(const SessionOptions& options, const std::string& apiKey) override;
    void LogEvent(const std::string& eventId, const EventParameters& parameters) override;

    /// Every event logged in a session, in order.
    const std::vector<std::pair<std::string, EventParameters>>& LoggedEvents() const { return logged_; }
    /// Settings to use instead of the content file at the next session start.
    void UseSettings(const AnalyticsSdkValues& settings) { settings_ = settings; }
    /// The endpoint given on the command line; replaces the content's at every later session start.
    /// An empty text keeps the content's.
    static void SetEndpoint(std::string url);
    /// http or https, without blanks or control characters.
    static bool IsValidEndpoint(const std::string& url);
    /// Where the event files are kept.
    static std::filesystem::path EventDirectory();
    /// Null without an endpoint or before a session.
    EventUploader* Uploader() { return uploader_.get(); }

private:
    AnalyticsSdkValues LoadSettings() const;
    void ReportUploaderMessages();

    std::optional<AnalyticsSdkValues> settings_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<EventUploader> uploader_;
    std::string sessionId_;
    long long sequence_ = 0;
    std::vector<std::pair<std::string, EventParameters>> logged_;
};

}  // namespace sdk::analytics
