#include "Common.glsl"
#include "Lighting.glsl"

#ifdef USE_VERTEX_LIGHTING
in vec3 v_Light;
#else
in vec3 v_Normal;
#endif
in vec2 v_UV;
#ifdef USE_VERTEX_COLOR
in vec4 v_Color;
#endif
#ifdef USE_RIM
in vec3 v_WorldPos;
#endif

uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifdef USE_PAINT_MASK
uniform sampler2D _MaskTexture;
#endif

out vec4 fragColor;

void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
#ifdef USE_VERTEX_COLOR
    albedo *= v_Color;
#endif
#ifdef USE_PAINT_MASK
    vec4 paint = texture(_MaskTexture, v_UV);
    albedo.rgb = mix(albedo.rgb, paint.rgb, paint.a);
#endif
#ifdef USE_VERTEX_LIGHTING
    // Lit once per vertex: exact for flat surfaces (grounds, walls) and much cheaper per pixel.
    vec3 color = albedo.rgb * v_Light;
#else
    vec3 n = normalize(v_Normal);
    vec3 color = ToonLight(albedo.rgb, n);
#ifdef USE_RIM
    color += RimLight(n, normalize(_WorldSpaceCameraPos - v_WorldPos));
#endif
#endif
    fragColor = vec4(color, albedo.a);
}
