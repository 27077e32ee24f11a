#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include "game/foundation/save/Savable.h"

/// One persisted value of type T (bool, int or std::string). It starts at DefaultValue; assigning
/// a different value to an initialised savable raises SavableChanged.
template <class T>
class SingleValueSavable : public Savable {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                  "savable values are bool, int or string");

public:
    /// The current value; reading marks the savable initialised.
    const T& Value() const {
        isInitialized = true;
        return Current();
    }
    /// Stores `value`; raises SavableChanged when the savable was initialised and the value differs.
    void SetValue(T value) {
        T old = Current();
        bool wasInitialized = isInitialized;
        internalValue = std::move(value);
        if (wasInitialized && !(old == *internalValue)) RaiseChanged();
        isInitialized = true;
    }

protected:
    SingleValueSavable() = default;
    /// The value a new savable starts with: false, 0 or an empty text unless overridden.
    virtual T DefaultValue() const { return T{}; }

    // Empty until first used, then the default: the default is a virtual choice of the subclass,
    // which a base constructor cannot make.
    mutable std::optional<T> internalValue;

private:
    const T& Current() const {
        if (!internalValue) internalValue = DefaultValue();
        return *internalValue;
    }
    void WriteMembers(SavableElement& element) const override {
        element.value.emplace(std::in_place_type<T>, Value());
    }
    void ReadMembers(const SavableElement& element) override {
        if (!element.value) return;  // no "Value": keeps its default
        const T* stored = std::get_if<T>(&*element.value);
        if (!stored) throw SavableDocumentError("\"Value\" is of the wrong kind");
        SetValue(*stored);
    }

    mutable bool isInitialized = false;
};
