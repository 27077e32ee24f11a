#include "Common.glsl"

in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform vec4 _MainTex_ST;

out vec2 v_UV;
out vec4 v_Color;

void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
