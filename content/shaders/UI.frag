in vec2 v_UV;
in vec4 v_Color;
in float v_Kind;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;
// Full-screen plain layers folded over this batch (rgb; strength in a), as blending them over it would.
uniform vec4 _Tint;

out vec4 fragColor;

// A batch of one kind of vertex says so by keyword and reads one texture at most; a mixed batch picks
// per vertex (0 sprite, 1 glyph, 2 solid).
void main() {
    vec4 c = v_Color;
#if defined(UI_SPRITE)
    c *= texture(_MainTex, v_UV);
#elif defined(UI_GLYPH)
    c.a *= texture(_GlyphTex, v_UV).a;
#elif !defined(UI_SOLID)
    if (v_Kind < 0.5) {
        c *= texture(_MainTex, v_UV);
    } else if (v_Kind < 1.5) {
        c.a *= texture(_GlyphTex, v_UV).a;
    }
#endif
    c.rgb = mix(clamp(c.rgb, 0.0, 1.0), _Tint.rgb, _Tint.a);  // the target clamps what it blends
    fragColor = c;
}
