/*
 * Exercises looking up an object's field by its name, with an optional array index, through
 * ExtensionMethods::GetValue_Imp. The sample types list their fields in Describe, which hands each
 * name and field to a visitor, and the lookup finds what was listed there. A result has three
 * outcomes that the tests keep apart: no value when nothing matches, std::monostate when the field
 * exists but is a nested structure, and otherwise the value itself. Components created through the
 * type registry are looked up by their registered class, whatever pointer type is passed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/foundation/util/ExtensionMethods.h"

namespace {
enum class Mode { Slow = 0, Fast = 3 };
}  // namespace
// These names let a lookup return an enum field as both name and number, such as {"Fast", 3}.
SPLAT_ENUM_NAMES(Mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});

namespace {
// Stands for a nested structure: found as a field of Sample, but without a value to return.
struct Limits {
    float low = 1, high = 2;
    template <class V>
    void Describe(V& v) {
        v("low", low);
        v("high", high);
    }
};

class Sample : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("_speed", _speed);
        v("Value", Value);
        v("names", names);
        v("mode", mode);
        v("other", other);
        v("limits", limits);
        v("limitList", limitList);
    }
    float _speed = 1.5f;
    int Value = 7;
    std::vector<std::string> names{"a", "b"};
    Mode mode = Mode::Fast;
    // Null unless a test assigns it.
    engine::Ref<Sample> other;
    Limits limits;
    std::vector<Limits> limitList{Limits{}};
};

// Repeats a base field name: its own field is the one found.
class DerivedSample : public Sample {
public:
    template <class V>
    void Describe(V& v) {
        // The base fields are listed first, so "_speed" is passed to the visitor twice. The later
        // one wins: a lookup gives 9 and not 1.5.
        Sample::Describe(v);
        v("_speed", ownSpeed);
    }
    float ownSpeed = 9;
};

// A component type made from data: found through the class it was made as.
class Mover : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("speed", speed);
    }
    float speed = 4;
};
class FastMover : public Mover {
public:
    template <class V>
    void Describe(V& v) {
        Mover::Describe(v);
        v("boost", boost);
    }
    int boost = 2;
};

// Unwraps a lookup result of the expected kind. When the field is missing or holds another kind,
// the test fails here and a default T is returned, so the caller's comparison can still run.
template <class T>
T As(const std::optional<FieldValue>& value) {
    EXPECT_TRUE(value.has_value());
    if (!value) return T{};
    const T* t = std::get_if<T>(&*value);
    EXPECT_NE(t, nullptr);
    return t ? *t : T{};
}
}  // namespace

TEST(GetValueTest, FieldsByExactNameThenIgnoringCase) {
    Sample other;
    Sample sample;
    sample.other = &other;
    EXPECT_EQ(As<float>(ExtensionMethods::GetValue_Imp(&sample, "_speed")), 1.5f);
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&sample, "value")), 7);
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&sample, "VALUE")), 7);
    EXPECT_EQ(As<EnumValue>(ExtensionMethods::GetValue_Imp(&sample, "mode")), (EnumValue{"Fast", 3}));
    EXPECT_EQ(As<engine::Object*>(ExtensionMethods::GetValue_Imp(&sample, "other")), &other);
    // A null reference is a field that was found and holds a null pointer, which differs from a
    // missing field.
    EXPECT_EQ(As<engine::Object*>(ExtensionMethods::GetValue_Imp(&other, "other")), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*ExtensionMethods::GetValue_Imp(&sample, "limits")));

    // Only top-level fields count: a nested structure's fields are not the object's.
    const char* missing[] = {"speed", "low", "0", ""};
    // Ignoring case does not extend to the underscore, so "speed" does not match "_speed".
    for (const char* name : missing)
        EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&sample, name).has_value()) << name;
    // The cast gives the null pointer a type, which a template parameter could not be deduced from
    // with a bare nullptr. A null object has no fields to find.
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(static_cast<Sample*>(nullptr), "Value").has_value());
}

TEST(GetValueTest, TheMostDerivedFieldOfARepeatedName) {
    DerivedSample sample;
    EXPECT_EQ(As<float>(ExtensionMethods::GetValue_Imp(&sample, "_speed")), 9.0f);
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&sample, "Value")), 7);
}

TEST(GetValueTest, ArrayElementsByIndex) {
    Sample sample;
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(&sample, "names", 1)), "b");
    EXPECT_EQ(As<FieldList>(ExtensionMethods::GetValue_Imp(&sample, "names")).size(), 2u);
    // The element exists, but it is a structure, so the result is the same monostate as for the
    // single "limits" field.
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(*ExtensionMethods::GetValue_Imp(&sample, "limitList", 0)));
    struct Case {
        const char* name;
        int index;
    };
    // Too short, negative, not an array, no such field.
    const Case none[] = {{"names", 2}, {"names", -1}, {"Value", 0}, {"limits", 0}, {"nothing", 0}};
    for (const Case& c : none)
        EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&sample, c.name, c.index).has_value())
            << c.name << c.index;
}

TEST(GetValueTest, ComponentsMadeFromDataUseTheirOwnClass) {
    engine::TypeRegistry::Register<Mover>("GetValueTestMover");
    // The second type argument names the base class, here the Mover registered just before.
    engine::TypeRegistry::Register<FastMover, Mover>("GetValueTestFastMover");
    std::unique_ptr<engine::Component> made =
        engine::TypeRegistry::CreateComponent(*engine::TypeRegistry::Find("GetValueTestFastMover"));
    // The cast is valid because the registry entry creates a FastMover. The unique_ptr keeps
    // ownership, so this pointer must not outlive it.
    auto* fast = static_cast<FastMover*>(made.get());
    fast->boost = 5;
    // Seen through its base class or as a plain object, the fields are still those of a FastMover.
    Mover* asMover = fast;
    engine::Object* asObject = fast;
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(asMover, "boost")), 5);
    // Names ignore case on this path as well.
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(asObject, "Boost")), 5);
    EXPECT_EQ(As<float>(ExtensionMethods::GetValue_Imp(asObject, "speed")), 4.0f);

    // Made in code, it has no class name: only the static class's description is known.
    FastMover byCode;
    Mover* byCodeAsMover = &byCode;
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(byCodeAsMover, "boost").has_value());
    // Through its own type the same object does give up the field, with the initial boost of 2.
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&byCode, "boost")), 2);
}
