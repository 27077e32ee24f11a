/*
 * Supplies OpenUrlButton with an address taken from a string variable.
 */
#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/ui/screens/OpenUrlButton.h"

/// Opens the terms of use.
class TermsButton : public OpenUrlButton {
public:
    template <class V>
    void Describe(V& v) {
        v("termsUrl", termsUrl);
    }

protected:
    // Reads the variable on each call; an unset one gives an empty string.
    std::string Url() const override { return termsUrl ? termsUrl->Value : std::string(); }

private:
    engine::Ref<StringVariable> termsUrl;
};
