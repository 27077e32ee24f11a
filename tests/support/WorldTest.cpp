#include "tests/support/WorldTest.h"

namespace {
// Tests read the log through LogCapture; keep stderr for real failures.
struct QuietLog {
    QuietLog() { engine::Log::SetEchoToStderr(std::getenv("SPLAT_TEST_LOG") != nullptr); }
} quietLog;
}  // namespace
