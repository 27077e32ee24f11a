/*
 * Runs the analytics SDK against a local HTTP server to check what is kept on disk, what is sent
 * and what is sent again. The fixture picks a port and points the settings at it, but a test
 * decides when a server starts there, so the time before that plays the part of an outage.
 * Destroying an SDK object and making another on the same data directory stands for a restart.
 * Uploads happen in the background, so tests wait with Eventually and then compare ids from the
 * event log with ids from the recorded requests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Platform.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"
#include "tests/sdk/analytics/LocalHttpServer.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace sdk::analytics;
using namespace std::chrono_literals;

// Parsing without exceptions turns bad JSON into a non-object value, and indexing an object
// without "events" yields null. Both give the marker below, so a malformed body shows up as a
// wrong id in the comparison.
std::vector<std::string> IdsOf(const std::string& body) {
    std::vector<std::string> ids;
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j["events"].is_array()) return {"<not a batch>"};
    for (auto& e : j["events"]) ids.push_back(e["id"].get<std::string>());
    return ids;
}

/// Waits (bounded) until `done` holds.
template <class F>
bool Eventually(F done, std::chrono::milliseconds limit = 15000ms) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // One last check, since the condition may have come true during the final sleep.
    return done();
}

class UploaderTest : public test::ContextTest {
protected:
    void SetUp() override {
        engine::Platform::SetDataDirectory(dir.Path());
        // Nothing listens on this port until a test makes its own server, so connections are
        // refused until then.
        port = test::LocalHttpServer::FreePort();
        values.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/events";
        // Small batches and short delays let several batches and retries fit well within the time
        // Eventually allows.
        values.batchSize = 3;
        values.retryDelay = 0.02f;
        values.maxRetryDelay = 0.1f;
        values.requestTimeout = 2.0f;
    }

    /// One run of the game: a session that logs `count` events.
    std::unique_ptr<LocalAnalyticsSdk> Run(int count) {
        // Settings go in before the session starts, and events come after it, because an event
        // logged before a session is dropped. The caller owns the SDK, and destroying it ends the
        // run.
        auto sdk = std::make_unique<LocalAnalyticsSdk>();
        sdk->UseSettings(values);
        sdk->StartSession({}, "key");
        for (int i = 0; i < count; ++i) sdk->LogEvent("LevelStarted", {{"LevelIndex", std::to_string(i)}});
        return sdk;
    }
    // The set merges equal ids, so its size matches the number of events only if their ids differ.
    std::set<std::string> LoggedIds() const {
        std::set<std::string> ids;
        for (const auto& e : EventLog::ReadAll(LocalAnalyticsSdk::EventDirectory())) ids.insert(e.id);
        return ids;
    }
    /// Ids the server accepted, with how often each was accepted.
    static std::map<std::string, int> Accepted(const test::LocalHttpServer& server) {
        std::map<std::string, int> accepted;
        for (const auto& r : server.Requests())
            if (r.status == 200)
                for (const auto& id : IdsOf(r.body)) ++accepted[id];
        return accepted;
    }

    // The base class ends the engine context in TearDown, before this member removes the
    // directory.
    test::TempDirectory dir;
    int port = 0;
    AnalyticsSdkValues values;
};

TEST_F(UploaderTest, EventsQueuedWhileTheServerIsDownArriveOnceAcrossARestart) {
    {
        // Destroyed at the end of this block, so the first run is over before the second opens the
        // same log.
        auto first = Run(5);
        std::this_thread::sleep_for(100ms);  // several refused connections
    }
    auto second = Run(3);
    std::set<std::string> logged = LoggedIds();
    // Five events from the first run and three from the second.
    ASSERT_EQ(logged.size(), 8u) << "every event kept, each with its own id";

    // The server comes up and fails the first request after reading it: that batch is sent again.
    test::LocalHttpServer server(port, [](int n) { return n == 0 ? 500 : 200; });
    ASSERT_TRUE(server.Listening());
    // Waits for distinct ids; the counts checked next would reveal an id that was accepted twice.
    ASSERT_TRUE(Eventually([&] { return Accepted(server).size() == logged.size(); }));
    std::map<std::string, int> accepted = Accepted(server);
    for (const auto& [id, times] : accepted) EXPECT_EQ(times, 1) << id << " accepted twice";
    std::set<std::string> arrived;
    for (const auto& [id, times] : accepted) arrived.insert(id);
    EXPECT_EQ(arrived, logged);
    std::vector<test::LocalHttpServer::Request> requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(IdsOf(requests[0].body), IdsOf(requests[1].body))
        << "the failed batch is retried with the same ids";
    // All eight events were waiting before the server came up, so the first request holds a full
    // batch of three.
    EXPECT_EQ(IdsOf(requests[0].body).size(), 3u);

    // The next start sends nothing again, only what is new.
    second.reset();
    size_t before = server.Requests().size();
    auto third = Run(1);
    ASSERT_TRUE(Eventually([&] { return Accepted(server).size() == logged.size() + 1; }));
    // Exactly one more request shows that the upload position survived the restart: an old event
    // sent again would need room in that request and would also raise its accepted count.
    EXPECT_EQ(server.Requests().size(), before + 1);
}

TEST_F(UploaderTest, ABatchTheServerRefusesIsPassedOverAndLaterEventsStillArrive) {
    test::LocalHttpServer server(port, [](int n) { return n == 0 ? 400 : 200; });
    auto sdk = Run(3);
    // The fourth event is logged after the first request has been recorded, so it cannot be part
    // of the refused batch.
    ASSERT_TRUE(Eventually([&] { return !server.Requests().empty(); }));
    sdk->LogEvent("ReviveUsed", {});
    // The uploader may have sent the first batch before all three were logged: whatever it held was
    // refused, and everything else must arrive, the refused ones never again.
    const std::vector<std::string> refused = IdsOf(server.Requests()[0].body);
    ASSERT_FALSE(refused.empty());
    // Three events from Run plus one make 4. If the first request held two, two are refused and
    // two must be accepted; if it held three, one must be accepted.
    ASSERT_TRUE(Eventually([&] { return Accepted(server).size() + refused.size() == 4; }));
    std::map<std::string, int> accepted = Accepted(server);
    for (const std::string& id : refused)
        EXPECT_EQ(accepted.count(id), 0u) << id << " was refused, not resent";
    EXPECT_EQ(LoggedIds().size(), 4u) << "the refused events stay on the device";
}

TEST(LocalAnalyticsSdkTest, EventsBeforeASessionAreDroppedAndEveryLaterOneIsKept) {
    // Declared before the context so that it is destroyed after it, and the data directory still
    // exists while the context ends.
    test::TempDirectory dir;
    engine::EngineContext context;
    engine::Platform::SetDataDirectory(dir.Path());
    {
        LocalAnalyticsSdk sdk;
        sdk.UseSettings({});
        sdk.LogEvent("Early", {});
        sdk.SetVersionName("1.2.3");
        sdk.StartSession({}, "k");
        sdk.LogEvent("LevelStarted", {{"LevelIndex", "0"}, {"Note", std::nullopt}});
        // The early event is missing from memory as well as from the file read below.
        EXPECT_EQ(sdk.LoggedEvents().size(), 1u);
        EXPECT_EQ(sdk.Uploader(), nullptr) << "no endpoint, nothing sent";
    }
    {
        // A second SDK on the same directory adds to the existing log, so both events are read
        // back in order with different ids.
        LocalAnalyticsSdk sdk;
        sdk.UseSettings({});
        sdk.StartSession({}, "k");
        sdk.LogEvent("ReviveUsed", {});
    }
    std::vector<EventRecord> events = EventLog::ReadAll(LocalAnalyticsSdk::EventDirectory());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "LevelStarted");
    EXPECT_EQ(events[0].parameters, (EventParameters{{"LevelIndex", "0"}, {"Note", std::nullopt}}));
    EXPECT_EQ(events[1].event, "ReviveUsed");
    EXPECT_NE(events[0].id, events[1].id);
}

TEST(LocalAnalyticsSdkTest, ALongSessionKeepsOnlyTheLatestCallsInMemoryButEveryEventOnDisk) {
    test::TempDirectory dir;
    engine::EngineContext context;
    engine::Platform::SetDataDirectory(dir.Path());
    // One more than the upper bound checked below, so the test passes only if older calls were
    // discarded. With a MaxCalls of 100, 201 events would have to leave between 100 and 200 calls
    // in memory.
    const int count = 2 * static_cast<int>(LocalAnalyticsSdk::MaxCalls) + 1;
    auto name = [](int i) {
        std::string text = "E";
        text += std::to_string(i);
        return text;
    };
    {
        LocalAnalyticsSdk sdk;
        sdk.UseSettings({});
        sdk.StartSession({}, "k");
        for (int i = 0; i < count; ++i) sdk.LogEvent(name(i), {});
        EXPECT_LE(sdk.Calls().size(), 2 * LocalAnalyticsSdk::MaxCalls);
        EXPECT_GE(sdk.Calls().size(), LocalAnalyticsSdk::MaxCalls);
        // The newest call must survive the trimming, which shows that old entries go first.
        EXPECT_EQ(sdk.Calls().back().arguments, std::vector<std::string>{name(count - 1)});
        EXPECT_LE(sdk.LoggedEvents().size(), 2 * LocalAnalyticsSdk::MaxCalls);
        EXPECT_EQ(sdk.LoggedEvents().back().first, name(count - 1));
    }
    // Trimming applies to memory alone; the log on disk still holds the full count.
    EXPECT_EQ(EventLog::ReadAll(LocalAnalyticsSdk::EventDirectory()).size(), static_cast<size_t>(count));
}

TEST(LocalAnalyticsSdkTest, OnlyHttpAddressesWithoutBlanksAreEndpoints) {
    for (const char* good : {"http://127.0.0.1:8080/events", "https://collect.example.com/v1?app=splat"})
        EXPECT_TRUE(LocalAnalyticsSdk::IsValidEndpoint(good)) << good;
    // Covers an empty address, other schemes, a blank, a line break and an address with a single
    // slash.
    for (const char* bad :
         {"", "file:///etc/passwd", "ftp://x", "http://a b", "http://a\nb", "HTTP:/x", "javascript:x"})
        EXPECT_FALSE(LocalAnalyticsSdk::IsValidEndpoint(bad)) << bad;
}

}  // namespace
