// First bloom target: the filtered picture keeps only what is brighter than the threshold.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BloomThreshold;  // 0..1, on the brightest channel

out vec4 fragColor;

#include "BoxTaps.glsl"

void main() {
    vec3 c = BoxTaps(_MainTex, v_UV, _MainTex_TexelSize.xy, 1.0).rgb;
    float brightest = max(c.r, max(c.g, c.b));
    float keep = max(brightest - _BloomThreshold, 0.0) / max(brightest, 0.0001);
    fragColor = vec4(c * keep, 1.0);
}
