/*
 * Records calls in memory and, once a session has started, appends logged events to files as JSON.
 * StartSession opens the log first, then creates an uploader only if the build and the endpoint
 * allow it. LogEvent appends, wakes the uploader and passes the uploader's messages on to the
 * engine log. Without an uploader, events still reach the files.
 */
#include "sdk/analytics/LocalAnalyticsSdk.h"

#include <cstdio>
#include <random>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk::analytics {

namespace {
using Slot = ServiceSlot<AnalyticsSdk, LocalAnalyticsSdk>;

struct Endpoint {
    std::string url;
};
// Lives in the engine context rather than in an SDK object, so SetEndpoint can be called before
// any instance exists.
std::string& EndpointOverride() {
    return engine::EngineContext::Current().Get<Endpoint>().url;
}

const char* Name(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "Verbose";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warn:
            return "Warn";
        case LogLevel::Error:
            return "Error";
    }
    return "";
}

const char* Flag(bool on) {
    return on ? "true" : "false";
}

// Unique across installs and restarts, so a receiver can tell a resent event from a new one.
std::string NewSessionId() {
    // Two 32-bit draws padded to 8 hex digits each give 16 characters, and the 17th byte holds the
    // terminator.
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Instance() {
    return Slot::Get();
}

void AnalyticsSdk::SetInstance(std::shared_ptr<AnalyticsSdk> sdk) {
    Slot::Set(std::move(sdk));
}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    uploader_.reset();  // before the files it reads
    log_.reset();
}

void LocalAnalyticsSdk::SetEndpoint(std::string url) {
    EndpointOverride() = std::move(url);
}

bool LocalAnalyticsSdk::IsValidEndpoint(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    if (url.size() > 2048) return false;
    // Read as unsigned, so bytes from 0x80 up are not mistaken for negative values below the
    // blank.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

std::filesystem::path LocalAnalyticsSdk::EventDirectory() {
    return engine::Platform::DataDirectory() / "analytics";
}

// Values from UseSettings win over the content file, and with neither the defaults of
// AnalyticsSdkValues stand. A non-empty override then replaces the endpoint alone.
AnalyticsSdkValues LocalAnalyticsSdk::LoadSettings() const {
    AnalyticsSdkValues settings;
    if (settings_)
        settings = *settings_;
    else if (auto* loaded = engine::AssetDatabase::Load<AnalyticsSdkSettings>(SettingsPath))
        settings = loaded->values;
    if (!EndpointOverride().empty()) settings.endpoint = EndpointOverride();
    return settings;
}

void LocalAnalyticsSdk::SetVersionName(const std::string& versionName) {
    Record("SetVersionName", {versionName});
}

void LocalAnalyticsSdk::StartSession(const SessionOptions& options, const std::string& apiKey) {
    Record("StartSession",
           {Flag(options.crashReporting), Flag(options.logging), Name(options.logLevel),
            Flag(options.messaging), Flag(options.includeBackgroundSessionsInMetrics), apiKey});
    // Tested after Record, so a repeated call still shows up in Calls() but keeps the log, session
    // id and sequence.
    if (log_) return;  // one session per run
    AnalyticsSdkValues settings = LoadSettings();
    log_ = std::make_unique<EventLog>(EventDirectory(), settings.maxFileBytes);
    sessionId_ = NewSessionId();
    if (settings.endpoint.empty()) return;
    if (!SPLAT_HTTP_UPLOAD) {
        engine::Log::Info("[Analytics] this build has no HTTP client; events stay on the device");
        return;
    }
    if (!IsValidEndpoint(settings.endpoint)) {
        engine::Log::Warning(
            "[Analytics] the endpoint is not an http or https address; events stay on the device");
        return;
    }
    // The batch size is raised to at least 1 before the cast, because a negative value such as -1
    // would become a huge size_t.
    EventUploader::Settings upload{settings.endpoint, static_cast<size_t>(std::max(settings.batchSize, 1)),
                                   settings.retryDelay, settings.maxRetryDelay, settings.requestTimeout};
    uploader_ = std::make_unique<EventUploader>(EventDirectory(), upload);
}

void LocalAnalyticsSdk::LogEvent(const std::string& eventId, const EventParameters& parameters) {
    Record("LogEvent", {eventId});
    if (!log_) return;
    logged_.emplace_back(eventId, parameters);
    // Trims in blocks: on reaching 2 * MaxCalls entries the oldest MaxCalls go, so the costly
    // shift of the vector happens once per MaxCalls events.
    if (logged_.size() >= 2 * MaxCalls) logged_.erase(logged_.begin(), logged_.begin() + MaxCalls);
    // The counter is raised before use, so a session's first event id ends in "-1", the next in
    // "-2".
    EventRecord record{sessionId_ + "-" + std::to_string(++sequence_), engine::DeviceClock::Now().ToString(),
                       eventId, parameters};
    // Notify comes only after a successful append, so the uploader is never woken for an event
    // that is not in the files.
    if (log_->Append(record.ToJson()) && uploader_) uploader_->Notify();
    ReportUploaderMessages();
}

void LocalAnalyticsSdk::ReportUploaderMessages() {
    if (!uploader_) return;
    for (const std::string& message : uploader_->TakeMessages()) engine::Log::Warning(message);
}

}  // namespace sdk::analytics
