#pragma once
#include <cstdint>
#include <string>

/// One stored text, kept scrambled: each UTF-16 code unit XOR a per-string random key XOR the
/// program's fixed key. Plain text goes in and comes out as UTF-8.
class SecureAssetString {
public:
    SecureAssetString() = default;
    /// Scrambles `value` with a fresh random key.
    SecureAssetString(const std::string& value) { SetValue(value); }
    /// Takes already scrambled data unchanged.
    SecureAssetString(std::u16string savedValue, int32_t savedKey)
        : savedValue(std::move(savedValue)), savedKey(savedKey) {}

    /// The plain text (unscrambled on every call; nothing is cached).
    std::string GetValue() const;
    std::string ToString() const { return GetValue(); }
    operator std::string() const { return GetValue(); }
    /// Scrambles and stores a new plain text, with a random key different from the previous one.
    void SetValue(const std::string& value);
    /// The plain text becomes the current one followed by `value`.
    void AppendValue(const std::string& value) { SetValue(GetValue() + value); }

    const std::u16string& SavedValue() const { return savedValue; }
    int32_t SavedKey() const { return savedKey; }

    /// Stored as "savedValue" (four hex digits per code unit, since scrambled units are rarely
    /// valid text) and "savedKey".
    template <class V>
    void Describe(V& v) {
        std::string hex = ToHex(savedValue);
        v("savedValue", hex);
        if (v.IsReading()) savedValue = FromHex(hex);
        v("savedKey", savedKey);
    }

    static std::string ToHex(const std::u16string& units);
    /// Four hex digits per unit; anything else reads as empty, with a warning.
    static std::u16string FromHex(const std::string& hex);

private:
    friend class SecureAssetStringTestAccess;
    static constexpr int32_t KEY = 0x3C6E2F1B;
    /// Random keys are drawn from [0, KeyBound).
    static constexpr int32_t KeyBound = 1 << 30;

    std::u16string savedValue;
    int32_t savedKey = 0;
};
