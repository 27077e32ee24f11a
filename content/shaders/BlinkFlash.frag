// The camera blink's volume profile: a flash of colour over the picture with darkened edges, blended in
// by the volume's weight.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform float _Weight;  // 0..1, the volume's blend weight
uniform vec4 _FlashColor;  // alpha = strength at full weight
uniform float _EdgeDarkening;

out vec4 fragColor;

void main() {
    vec3 color = texture(_MainTex, v_UV).rgb;
    float edge = clamp(length(v_UV - 0.5) * 1.41421356, 0.0, 1.0);
    vec3 flashed = mix(color, _FlashColor.rgb, _FlashColor.a) * (1.0 - _EdgeDarkening * edge * edge);
    fragColor = vec4(mix(color, flashed, _Weight), 1.0);
}
