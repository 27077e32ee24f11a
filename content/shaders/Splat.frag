in vec2 v_UV;
in vec4 v_Color;
in float v_Kind;

uniform sampler2D _MainTex;  // the splat's shape (alpha) with its shading (grey)
uniform vec4 _Color;         // the paint of the object that hit
uniform float _Visibility;   // 0: not there yet, 1: fully shown
uniform vec4 _Tint;          // full-screen plain layers folded over it (the UI's, see UI.frag)

out vec4 fragColor;

// A splat lands: it grows from its centre while it becomes opaque, so a fresh hit reads as a blob.
void main() {
    float grow = mix(0.6, 1.0, _Visibility);
    vec2 uv = (v_UV - 0.5) / grow + 0.5;
    vec4 shape = (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) ? vec4(0.0) : texture(_MainTex, uv);
    vec3 rgb = _Color.rgb * mix(0.75, 1.15, shape.r);
    fragColor = vec4(rgb, shape.a * _Color.a * _Visibility) * v_Color;
    fragColor.rgb = mix(clamp(fragColor.rgb, 0.0, 1.0), _Tint.rgb, _Tint.a);  // as the target would clamp it
}
