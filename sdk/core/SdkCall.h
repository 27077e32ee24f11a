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

/// Keeps every call a stand-in received, in order, so tests can read them back.
class CallRecorder {
public:
    const std::vector<SdkCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    void Record(std::string operation, std::vector<std::string> arguments = {}) {
        calls_.push_back({std::move(operation), std::move(arguments)});
    }

private:
    std::vector<SdkCall> calls_;
};

}  // namespace sdk
