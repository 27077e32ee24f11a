/*
 * Supplies the address from a string variable; the inherited click handler opens it.
 */
#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/ui/screens/OpenUrlButton.h"

/// Opens the privacy policy.
class PolicyButton : public OpenUrlButton {
public:
    template <class V>
    void Describe(V& v) {
        v("policyUrl", policyUrl);
    }

protected:
    // An unset reference yields an empty string instead of being dereferenced.
    std::string Url() const override { return policyUrl ? policyUrl->Value : std::string(); }

private:
    engine::Ref<StringVariable> policyUrl;
};
