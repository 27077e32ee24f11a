// One draw of the blurred copy (down or back up): a box filter whose spread grows with the amount.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurAmount;    // 0.5..1 on the last pass
uniform float _BloomDiffuse;  // the same for bloom alone

out vec4 fragColor;

#include "BoxTaps.glsl"

void main() {
#ifdef BLUR
    float spread = _BlurAmount;
#else
    float spread = _BloomDiffuse;
#endif
    fragColor = vec4(BoxTaps(_MainTex, v_UV, _MainTex_TexelSize.xy, 0.5 + spread).rgb, 1.0);
}
