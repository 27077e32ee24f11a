in vec2 v_UV;

uniform sampler2D _MainTex;
// A plain colour laid over the picture (rgb), at the strength in a.
uniform vec4 _TintColor;

out vec4 fragColor;

// The copy leaves each pixel as a full-screen layer of the colour blended over it would.
void main() {
    vec4 c = texture(_MainTex, v_UV);
    fragColor = vec4(mix(c.rgb, _TintColor.rgb, _TintColor.a), c.a + (1.0 - c.a) * _TintColor.a);
}
