#include "Common.glsl"
#include "Lighting.glsl"

in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

uniform vec4 _MainTex_ST;

// Only what the enabled keywords need is interpolated: every varying costs on software rasterisers.
#ifdef USE_VERTEX_LIGHTING
out vec3 v_Light;
#else
out vec3 v_Normal;
#endif
out vec2 v_UV;
#ifdef USE_VERTEX_COLOR
out vec4 v_Color;
#endif
#ifdef USE_RIM
out vec3 v_WorldPos;
#endif

void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    vec3 normal = normalize(transpose(mat3(_WorldToObject)) * a_Normal);
#ifdef USE_VERTEX_LIGHTING
    v_Light = ToonLight(vec3(1.0), normal);
#else
    v_Normal = normal;
#endif
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#ifdef USE_VERTEX_COLOR
    v_Color = a_Color;
#endif
#ifdef USE_RIM
    v_WorldPos = world.xyz;
#endif
    gl_Position = _MatrixVP * world;
}
