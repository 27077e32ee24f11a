in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, v_UV) * v_Color * _Color;
}
