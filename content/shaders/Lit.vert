#include "Common.glsl"

in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform vec4 _MainTex_ST;

out vec3 v_Normal;
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;

void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(transpose(mat3(_WorldToObject)) * a_Normal);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = _MatrixVP * world;
}
