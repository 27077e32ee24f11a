in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color;
#ifdef USE_VERTEX_COLOR
    c *= v_Color;
#endif
#ifdef USE_INVERT
    c.rgb = vec3(1.0) - c.rgb;
#endif
    fragColor = c;
}
