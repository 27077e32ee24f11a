// One step of the bloom chain, down or up: a box filter of the source.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BloomOffset;  // in source texels

out vec4 fragColor;

#include "BoxTaps.glsl"

void main() {
    fragColor = vec4(BoxTaps(_MainTex, v_UV, _MainTex_TexelSize.xy, _BloomOffset + 0.5).rgb, 1.0);
}
