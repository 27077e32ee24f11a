#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/ui/screens/ClickTarget.h"

/// Developer tool: switches every label to the pseudo-language (accented, longer texts, to find clipped or
/// untranslated labels), and back to the first language on the next click.
class PseudoLocaleButton : public ClickTarget {
public:
    void OnClicked() override;

    template <class V>
    void Describe(V&) {}
};
