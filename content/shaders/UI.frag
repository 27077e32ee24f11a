in vec2 v_UV;
in vec4 v_Color;
in float v_Kind;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;

out vec4 fragColor;

void main() {
    vec4 c = v_Color;
    if (v_Kind < 0.5) {
        c *= texture(_MainTex, v_UV);
    } else if (v_Kind < 1.5) {
        c.a *= texture(_GlyphTex, v_UV).a;
    }
    fragColor = c;
}
