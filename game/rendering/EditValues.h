#pragma once
#include "engine/scene/Component.h"
#include "game/rendering/PostProcessMoxSettings.h"

/// Live editor of the second post-processing feature: every frame its values replace the feature's and the
/// feature's pass is rebuilt from them. The developer panel shows and changes the fields through `Values()`.
class EditValues : public engine::Component, public PostProcessMoxValues {
public:
    void Update() override;

    /// The values the next frame hands to the feature.
    PostProcessMoxValues& Values() { return *this; }
    /// Starts from the feature's current values (a panel calls it before enabling the editor, so that
    /// opening it does not change the picture). Nothing without a feature.
    void TakeValuesFromFeature();

    template <class V>
    void Describe(V& v) {
        DescribeValues(v, [](V&) {});
    }
};
