// Every effect of the mobile chain in one draw, in this order: chromatic aberration (on the reads),
// bloom, depth outline, colour adjustments, grain, vignette.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Time;

#ifdef USE_BLOOM
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
#endif
#ifdef USE_ABERRATION
uniform float _AberrationOffset;  // uv at the screen's edge
#endif
#ifdef USE_ADJUSTMENTS
uniform float _Contrast;
uniform float _Brightness;
uniform float _Saturation;
#endif
#ifdef USE_GRAIN
uniform float _GrainIntensity;
uniform vec4 _GrainColor;
#endif
#ifdef USE_VIGNETTE
uniform float _VignetteRadius;  // minus the radius: the vignette starts where the distance passes it
uniform float _VignetteIntensity;
uniform vec4 _VignetteColor;
#endif
#ifdef USE_SCREEN_OUTLINE
uniform sampler2D _CameraDepthTexture;
uniform float _ScreenOutlineOffset;  // uv, negative
uniform float _ScreenOutlineThreshold;
uniform vec4 _ScreenOutlineColor;
#endif

out vec4 fragColor;

void main() {
    vec2 uv = v_UV;
#ifdef USE_ABERRATION
    vec2 shift = (uv - 0.5) * 2.0 * _AberrationOffset;
    vec3 color = vec3(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b);
#else
    // The copy is the size of the target: read its texel straight (no filtering to pay for).
    vec3 color = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef USE_BLOOM
    color += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif
#ifdef USE_SCREEN_OUTLINE
    float depth = texture(_CameraDepthTexture, uv).r;
    vec2 o = vec2(_ScreenOutlineOffset * _MainTex_TexelSize.w * _MainTex_TexelSize.x, _ScreenOutlineOffset);
    float jump = max(max(abs(texture(_CameraDepthTexture, uv + vec2(o.x, 0.0)).r - depth),
                         abs(texture(_CameraDepthTexture, uv - vec2(o.x, 0.0)).r - depth)),
                     max(abs(texture(_CameraDepthTexture, uv + vec2(0.0, o.y)).r - depth),
                         abs(texture(_CameraDepthTexture, uv - vec2(0.0, o.y)).r - depth)));
    color = mix(color, _ScreenOutlineColor.rgb, step(_ScreenOutlineThreshold, jump) * _ScreenOutlineColor.a);
#endif
#ifdef USE_ADJUSTMENTS
    color = (color - 0.5) * _Contrast + 0.5 + _Brightness;
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, _Saturation);
#endif
#ifdef USE_GRAIN
    vec2 cell = floor(uv * _MainTex_TexelSize.zw) + fract(_Time.y * vec2(12.9898, 78.233)) * 97.0;
    float noise = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    color = mix(color, _GrainColor.rgb, noise * _GrainIntensity * 0.2);
#endif
#ifdef USE_VIGNETTE
    // 0 at the centre, 1 at a corner.
    float distanceFromCentre = length(uv - 0.5) * 1.41421356;
    float edge = clamp(distanceFromCentre + _VignetteRadius, 0.0, 1.0);
    color = mix(color, _VignetteColor.rgb, smoothstep(0.0, 1.0, edge) * _VignetteIntensity);
#endif
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
