// Glyph coverage from the atlas's alpha, coloured by the vertex colour and the material's tint.
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    vec4 c = v_Color * _Color;
    c.a *= texture(_MainTex, v_UV).a;
    fragColor = c;
}
