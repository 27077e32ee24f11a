#include "Common.glsl"

in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform vec4 _MainTex_ST;

// Only what the enabled keywords need is interpolated: every varying costs on software rasterisers.
out vec3 v_Normal;
out vec2 v_UV;
#ifdef USE_VERTEX_COLOR
out vec4 v_Color;
#endif
#ifdef USE_RIM
out vec3 v_WorldPos;
#endif

void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_Normal = normalize(transpose(mat3(_WorldToObject)) * a_Normal);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#ifdef USE_VERTEX_COLOR
    v_Color = a_Color;
#endif
#ifdef USE_RIM
    v_WorldPos = world.xyz;
#endif
    gl_Position = _MatrixVP * world;
}
