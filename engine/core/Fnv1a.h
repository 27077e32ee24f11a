#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// The 64-bit FNV-1a hash, fed piece by piece: cheap, and good enough to tell contents apart (cache keys,
/// checksums against damage), not against an adversary.
class Fnv1a {
public:
    static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ull;

    explicit Fnv1a(uint64_t basis = kOffsetBasis) : value_(basis) {}
    Fnv1a& Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * kPrime;
        return *this;
    }
    Fnv1a& Add(std::string_view text) { return Add(text.data(), text.size()); }
    /// A piece followed by a separator, so that "ab" then "c" differs from "a" then "bc".
    Fnv1a& AddField(std::string_view text) {
        Add(text);
        value_ = (value_ ^ 0xff) * kPrime;
        return *this;
    }
    template <class T>
    Fnv1a& AddValue(const T& value) {
        return Add(&value, sizeof value);
    }
    uint64_t Value() const { return value_; }

private:
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t value_;
};

}  // namespace engine
