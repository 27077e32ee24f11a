#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LazyRef.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Component;
struct TypeInfo;

/// A set of the 32 layers.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

/// Names of an enumeration's members, for data files. Specialise with SPLAT_ENUM_NAMES.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

/// SPLAT_ENUM_NAMES(Owner, {{"Player", Owner::Player}, {"Enemy", Owner::Enemy}});
#define SPLAT_ENUM_NAMES(EnumType, ...)                 \
    template <>                                         \
    struct engine::EnumNames<EnumType> {                \
        static constexpr bool defined = true;           \
        struct Entry {                                  \
            const char* name;                           \
            EnumType value;                             \
        };                                              \
        static constexpr Entry entries[] = __VA_ARGS__; \
    }

/// One enumeration member, type-erased.
struct EnumEntry {
    std::string_view name;
    long long value;
};

/// The target of a reference field, type-erased: reading sets it, writing and checking read it.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    /// Points the field at `target`; false (field unchanged) when the target is not of the field's class.
    virtual bool Set(Object* target) = 0;
    virtual Object* Get() const = 0;
    /// True for a field that can hold a content path now and load its asset when first used.
    virtual bool LoadsWhenFirstUsed() const { return false; }
    /// Points such a field at the asset at `contentPath`, which `load` reads on first use.
    virtual void SetDeferred(const std::string& contentPath, std::function<Object*()> load) {
        static_cast<void>(contentPath);
        static_cast<void>(load);
    }
};

/// Walks the described fields of a component, asset or struct. Readers fill them from data; writers and
/// checkers read them. Describe functions call `v("_name", _name)` for each field, in order.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    /// Euler degrees [x, y, z] in data.
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Curve& value) = 0;
    virtual void Field(std::string_view name, LayerMask& value) = 0;
    /// An enumeration by member name (a number is accepted too).
    virtual void EnumField(std::string_view name, long long& value, const EnumEntry* entries,
                           size_t count) = 0;
    /// A scene object or component inside the same scene or template ("path/in/tree" or "path:Class").
    virtual void SceneRefField(std::string_view name, RefSlot& slot, const TypeInfo* type,
                               bool wantsObject) = 0;
    /// An asset by content path.
    virtual void AssetRefField(std::string_view name, RefSlot& slot, const TypeInfo* type) = 0;
    /// Arrays: the visitor sets `count` (readers) or reads it (writers); elements follow as "0", "1", ...
    /// Return false to skip the elements.
    virtual bool BeginArray(std::string_view name, size_t& count) = 0;
    virtual void EndArray() = 0;
    /// Nested plain structures with a Describe of their own.
    virtual bool BeginStruct(std::string_view name) = 0;
    virtual void EndStruct() = 0;
    /// True for visitors that fill fields from data.
    virtual bool IsReading() const = 0;

    template <class T>
    void operator()(std::string_view name, T& field);
};

template <class T>
const TypeInfo* TypeInfoOf();

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsLazyRef : std::false_type {};
template <class T>
struct IsLazyRef<LazyRef<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// A reference field of class T (a Ref or a LazyRef), seen through the type-erased slot.
template <class T, class Field = Ref<T>>
class TypedRefSlot : public RefSlot {
public:
    explicit TypedRefSlot(Field& ref) : ref_(ref) {}
    /// None clears the field; false when the target is not a T.
    bool Set(Object* target) override {
        T* t = target ? dynamic_cast<T*>(target) : nullptr;
        if (target && !t) return false;
        ref_ = Field(t);
        return true;
    }
    Object* Get() const override { return ref_.Get(); }

protected:
    Field& ref_;
};

// Readers that can defer set the path; the others read or set the target itself (loading it).
template <class T>
class TypedLazyRefSlot : public TypedRefSlot<T, LazyRef<T>> {
public:
    using TypedRefSlot<T, LazyRef<T>>::TypedRefSlot;
    bool LoadsWhenFirstUsed() const override { return true; }
    void SetDeferred(const std::string& contentPath, std::function<Object*()> load) override {
        this->ref_.Defer(contentPath, std::move(load));
    }
};

template <class E>
const EnumEntry* EnumEntriesOf(size_t& count) {
    static std::vector<EnumEntry> entries = [] {
        std::vector<EnumEntry> out;
        for (auto& e : EnumNames<E>::entries) out.push_back({e.name, static_cast<long long>(e.value)});
        return out;
    }();
    count = entries.size();
    return entries.data();
}
}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& field) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(EnumNames<T>::defined, "declare the member names with SPLAT_ENUM_NAMES");
        size_t count = 0;
        const EnumEntry* entries = detail::EnumEntriesOf<T>(count);
        long long v = static_cast<long long>(field);
        EnumField(name, v, entries, count);
        field = static_cast<T>(v);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        detail::TypedRefSlot<Target> slot(field);
        if constexpr (std::is_base_of_v<Asset, Target>)
            AssetRefField(name, slot, TypeInfoOf<Target>());
        else
            SceneRefField(name, slot, TypeInfoOf<Target>(), std::is_same_v<Target, SceneObject>);
    } else if constexpr (detail::IsLazyRef<T>::value) {
        using Target = typename detail::IsLazyRef<T>::Target;
        static_assert(std::is_base_of_v<Asset, Target>, "only assets load when first used");
        detail::TypedLazyRefSlot<Target> slot(field);
        AssetRefField(name, slot, TypeInfoOf<Target>());
    } else if constexpr (detail::IsVector<T>::value) {
        size_t count = field.size();
        if (BeginArray(name, count)) {
            if (IsReading()) field.resize(count);
            for (size_t i = 0; i < field.size(); ++i) {
                std::string index = std::to_string(i);
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool b = field[i];
                    (*this)(index, b);
                    field[i] = b;
                } else {
                    (*this)(index, field[i]);
                }
            }
            EndArray();
        }
    } else if constexpr (detail::IsStdArray<T>::value) {
        size_t count = field.size();
        if (BeginArray(name, count)) {
            for (size_t i = 0; i < field.size() && i < count; ++i) (*this)(std::to_string(i), field[i]);
            EndArray();
        }
    } else if constexpr (requires(T & t, FieldVisitor & v) { t.Describe(v); }) {
        if (BeginStruct(name)) {
            field.Describe(*this);
            EndStruct();
        }
    } else {
        Field(name, field);
    }
}

}  // namespace engine
