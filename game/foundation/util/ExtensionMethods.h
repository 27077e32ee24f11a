#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"
#include "game/foundation/util/FieldValue.h"
#include "game/foundation/util/FieldValueReader.h"
#include "game/foundation/util/MathUtils.h"

namespace engine {
class Camera;
}

/// Helpers written as operations on their first argument (`ExtensionMethods::Rotate(v, 90)`).
class ExtensionMethods {
public:
    static bool IsAlmostEqual(float thisFloat, float otherFloat) {
        return MathUtils::IsAlmostEqual(thisFloat, otherFloat);
    }
    static engine::Vector2 Rotate(engine::Vector2 vector, float degrees) {
        return MathUtils::RotateVector2(vector, degrees);
    }
    static engine::Vector3 RotateByZ(engine::Vector3 vector, float degrees) {
        return MathUtils::RotateVector3ByZ(vector, degrees);
    }
    /// minimum <= value <= maximum.
    static bool IsInRange(int value, int minimum, int maximum) {
        return minimum <= value && value <= maximum;
    }
    /// One decimal with group separators ("1,234.5").
    static std::string ToGuiString(float value);
    /// Drops empty lines and the first `linesToRemoveNum` lines; joins the rest with line feeds.
    static std::string RemoveFirstLines(const std::string& text, int linesToRemoveNum);

    static float Round2dec(float value) { return MathUtils::Round2dec(value); }
    static float Round6dec(float value) { return MathUtils::Round6dec(value); }
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return MathUtils::UpdateVec3X(v, x); }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return MathUtils::UpdateVec3Y(v, y); }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return MathUtils::UpdateVec3Z(v, z); }
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return MathUtils::UpdateVec2X(v, x); }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return MathUtils::UpdateVec2Y(v, y); }
    static bool UseToRandomChance(float chance) { return MathUtils::RandomChance(chance); }

    /// Nearest integer, exact halves to the even neighbour.
    static int RoundToInt(float value);
    static int CeilToInt(float value);
    static int FloorToInt(float value);
    /// 1 below 2, else the smallest power of two >= value (value at most 2^30).
    static int CeilPower2(int value);
    /// 1 for value <= 0, else the largest power of two <= value.
    static int FloorPower2(int value);

    /// True above 0, false for 0, `defaultValue` below 0.
    static bool ToBool(int value, bool defaultValue) {
        return value > 0 ? true : (value == 0 ? false : defaultValue);
    }
    static int ToInt(bool value) { return value ? 1 : 0; }
    /// The amount in the currency's own format ("$1,234.50", "1.234,50 €"); an unknown code gives the
    /// plain number with two decimals ("1,234.50").
    static std::string ToCurrencyString(double amount, const std::string& isoCurrencyCode);

    /// A box centred on the camera: 2 × orthographic size high, as wide at the screen's aspect
    /// (width ÷ height), flat in depth but then given a half-depth of 100 so it reaches both ways along z.
    static engine::Bounds GetOrthographicBounds(const engine::Camera& camera);

    /// A described field of `source` by name: of a component or asset made from data, the fields its
    /// class describes (the most derived class's field when a name repeats), else the fields of T's
    /// own Describe; a field of exactly that name, else the first matching it ignoring case. None
    /// when nothing matches or `source` is null.
    template <class T>
    static std::optional<FieldValue> GetValue_Imp(T* source, std::string_view name) {
        if (!source) return std::nullopt;
        return ReadFields(*source).Find(name);
    }
    /// The element at `index` of the array field found as above; none when that field is not an
    /// array, the index is outside it, or nothing matches.
    template <class T>
    static std::optional<FieldValue> GetValue_Imp(T* source, std::string_view name, int index) {
        std::optional<FieldValue> found = GetValue_Imp(source, name);
        const FieldList* list = found ? std::get_if<FieldList>(&*found) : nullptr;
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return std::nullopt;
        return (*list)[static_cast<size_t>(index)];
    }

    // Collections.

    /// A uniformly chosen element; the list must not be empty.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        SPLAT_ASSERT(!list.empty(), "GetRandomElement of an empty list");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static void AddAt(std::vector<T>& list, size_t index, T item) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                    std::move(item));
    }
    template <class T>
    static void AddRangeAt(std::vector<T>& list, size_t index, const std::vector<T>& items) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), items.begin(),
                    items.end());
    }
    /// Removes the elements that match; returns how many went.
    template <class T, class Pred>
    static size_t Remove(std::vector<T>& list, Pred match) {
        return std::erase_if(list, match);
    }
    template <class Seq, class Fn>
    static void ForEach(Seq& sequence, Fn action) {
        for (auto& element : sequence) action(element);
    }
    /// The element with the smallest key (the first of equals); the sequence must not be empty.
    template <class Seq, class KeyFn>
    static const auto& MinObject(const Seq& sequence, KeyFn key) {
        SPLAT_ASSERT(std::begin(sequence) != std::end(sequence), "MinObject of an empty sequence");
        auto best = std::begin(sequence);
        for (auto it = std::next(best); it != std::end(sequence); ++it)
            if (key(*it) < key(*best)) best = it;
        return *best;
    }
    template <class Seq, class KeyFn>
    static const auto& MaxObject(const Seq& sequence, KeyFn key) {
        SPLAT_ASSERT(std::begin(sequence) != std::end(sequence), "MaxObject of an empty sequence");
        auto best = std::begin(sequence);
        for (auto it = std::next(best); it != std::end(sequence); ++it)
            if (key(*best) < key(*it)) best = it;
        return *best;
    }
    template <class Map, class K, class V>
    static typename Map::mapped_type GetValueOrDefault(const Map& dict, const K& key, const V& fallback) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type(fallback) : it->second;
    }
    /// dict[key] = (dict[key] or 0) + incrementBy.
    template <class Map, class K, class V>
    requires std::is_arithmetic_v<typename Map::mapped_type>
    static void Increment(Map& dict, const K& key, V incrementBy) {
        dict[key] += static_cast<typename Map::mapped_type>(incrementBy);
    }
    /// For every key of `zipWith`, in its key order: zipTo[key] = fn(zipTo value or 0, zipWith value).
    template <class Map, class Fn>
    static void Zip(Map& zipTo, const Map& zipWith, Fn zipFunction) {
        using V = typename Map::mapped_type;
        for (const auto& [key, value] : zipWith) {
            auto it = zipTo.find(key);
            V current = it == zipTo.end() ? V{} : it->second;
            zipTo[key] = zipFunction(current, value);
        }
    }
    template <class Map>
    static void Sum(Map& sumTo, const Map& sumWith) {
        Zip(sumTo, sumWith, [](auto a, auto b) { return a + b; });
    }
    /// The first element per key, in sequence order. (Eager: C++ callers iterate the result.)
    template <class T, class KeyFn>
    static std::vector<T> DistinctBy(const std::vector<T>& sequence, KeyFn key) {
        std::vector<T> out;
        std::set<std::decay_t<decltype(key(sequence.front()))>> seen;
        for (const T& element : sequence)
            if (seen.insert(key(element)).second) out.push_back(element);
        return out;
    }
    template <class Map>
    static Map ShallowCopy(const Map& dict) {
        return dict;
    }

    /// The members of `all` that are set in `flags` (a zero member counts as set, as in a flag test).
    template <class E>
    static std::vector<E> GetFlags(E flags, const std::vector<E>& all) {
        std::vector<E> out;
        auto bits = static_cast<std::underlying_type_t<E>>(flags);
        for (E member : all) {
            auto m = static_cast<std::underlying_type_t<E>>(member);
            if ((bits & m) == m) out.push_back(member);
        }
        return out;
    }
    template <class E>
    static std::vector<E> GetFlagsWithoutNone(E flags, const std::vector<E>& all) {
        std::vector<E> out = GetFlags(flags, all);
        std::erase_if(out, [](E member) { return static_cast<std::underlying_type_t<E>>(member) == 0; });
        return out;
    }
    template <class E>
    static int IntValue(E value) {
        return static_cast<int>(value);
    }

private:
    template <class T>
    static FieldValueReader ReadFields(T& source) {
        FieldValueReader reader;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (DescribeAsRegistered(source, reader)) return reader;
        }
        if constexpr (requires(T & t, engine::FieldVisitor & v) { t.Describe(v); })
            source.Describe(static_cast<engine::FieldVisitor&>(reader));
        return reader;
    }
    /// Describes a component or asset through the class it was made as from data; false when it was
    /// not made from data (no class name) or its class is not registered.
    static bool DescribeAsRegistered(engine::Object& source, engine::FieldVisitor& visitor);
};
