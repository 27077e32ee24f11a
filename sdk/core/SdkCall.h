#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace sdk {

/// One operation a service was asked to do, with its arguments as text.
struct SdkCall {
    std::string operation;
    std::vector<std::string> arguments;
    bool operator==(const SdkCall&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SdkCall& call) {
        out << call.operation << '(';
        for (size_t i = 0; i < call.arguments.size(); ++i) out << (i ? ", " : "") << call.arguments[i];
        return out << ')';
    }
};

/// Keeps the calls a stand-in received, in order, so tests can read them back. A long session keeps the
/// latest ones only (between MaxCalls and twice that), so the record never grows without bound.
class CallRecorder {
public:
    static constexpr size_t MaxCalls = 4096;

    const std::vector<SdkCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    void Record(std::string operation, std::vector<std::string> arguments = {}) {
        calls_.push_back({std::move(operation), std::move(arguments)});
        if (calls_.size() >= 2 * MaxCalls) calls_.erase(calls_.begin(), calls_.begin() + MaxCalls);
    }

private:
    std::vector<SdkCall> calls_;
};

}  // namespace sdk
