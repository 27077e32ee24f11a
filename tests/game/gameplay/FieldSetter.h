#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace test {

/// A visitor for a component's or asset's Describe that assigns one named field, so a test can wire a
/// component the way content would without a file.
template <class T>
struct FieldAssigner {
    std::string_view name;
    const T& value;
    bool assigned = false;

    template <class F>
    void operator()(std::string_view fieldName, F& field) {
        if constexpr (std::is_assignable_v<F&, const T&>) {
            if (fieldName == name) {
                field = value;
                assigned = true;
            }
        }
    }
};

/// Sets the described field `name` of `target` to `value`; fails the test when there is no such field
/// of a fitting type.
template <class C, class T>
void SetField(C& target, std::string_view name, const T& value) {
    FieldAssigner<T> assigner{name, value};
    target.Describe(assigner);
    EXPECT_TRUE(assigner.assigned) << "no field " << name << " of that type";
}

}  // namespace test
