// The second feature's composite: lens distortion and fish-eye on the coordinates, chromatic aberration
// on the reads, sharpening, masked blur, bloom from the blurred copy, lookup-table grade, filtering
// (colour, contrast, brightness, saturation), then the vignette (always applied; "off" values show none).
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

uniform sampler2D _BlurTex;
uniform sampler2D _MaskTex;
uniform vec4 _BloomColor;  // colour x amount
uniform vec4 _BloomData;   // threshold, threshold - knee, 2 knee, 1 / (4 knee)
uniform mediump sampler3D _LutTex;
uniform float _LutAmount;
uniform vec4 _Color;
uniform float _Contrast;    // 1 + contrast
uniform float _Brightness;  // brightness / 2 - contrast
uniform float _Saturation;  // 1 + saturation
uniform float _CentralFactor;
uniform float _SideFactor;
uniform float _Offset;   // pixels at the screen's edge
uniform float _FishEye;
uniform float _LensDistortion;
uniform vec4 _VignetteColor;
uniform float _VignetteAmount;    // distance where the vignette colour is complete
uniform float _VignetteSoftness;  // distance where it begins

out vec4 fragColor;

vec3 Read(vec2 uv) {
#if defined(CHROMA)
    vec2 shift = (uv - 0.5) * 2.0 * _Offset * _MainTex_TexelSize.xy;
    return vec3(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b);
#elif defined(DISTORTION)
    return texture(_MainTex, uv).rgb;
#else
    // Undistorted, the copy is the size of the target: read its texel straight.
    return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
}

void main() {
    vec2 uv = v_UV;
    vec2 centred = uv - 0.5;
#ifdef DISTORTION
    uv = 0.5 + centred * (1.0 + _LensDistortion * dot(centred, centred));
#endif
#ifdef CHROMA
    uv = 0.5 + (uv - 0.5) * (1.0 - _FishEye * dot(centred, centred) * 4.0);
#endif
    vec3 color = Read(uv);
#ifdef SHARPEN
    vec2 t = _MainTex_TexelSize.xy;
    vec3 around = texture(_MainTex, uv + vec2(t.x, 0.0)).rgb + texture(_MainTex, uv - vec2(t.x, 0.0)).rgb +
                  texture(_MainTex, uv + vec2(0.0, t.y)).rgb + texture(_MainTex, uv - vec2(0.0, t.y)).rgb;
    color = color * _CentralFactor - around * _SideFactor;
#endif
#ifdef BLUR
    color = mix(color, texture(_BlurTex, uv).rgb, texture(_MaskTex, uv).r);
#endif
#ifdef BLOOM
    vec3 glow = texture(_BlurTex, uv).rgb;
    float brightest = max(glow.r, max(glow.g, glow.b));
    float knee = clamp(brightest - _BloomData.y, 0.0, _BloomData.z);
    knee = knee * knee * _BloomData.w;
    float keep = max(knee, brightest - _BloomData.x) / max(brightest, 0.00001);
    color += glow * keep * _BloomColor.rgb;
#endif
#ifdef LUT
    vec3 cell = clamp(color, 0.0, 1.0) * (15.0 / 16.0) + 0.5 / 16.0;
    color = mix(color, texture(_LutTex, cell).rgb, _LutAmount);
#endif
#ifdef FILTER
    color *= _Color.rgb;
    // _Contrast is 1 + contrast and _Brightness is brightness / 2 - contrast: contrast about mid-grey.
    color = (color - 0.5) * _Contrast + 0.5 + _Brightness + (_Contrast - 1.0);
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, _Saturation);
#endif
    float distanceFromCentre = length(v_UV - 0.5) * 1.41421356;
    float span = min(_VignetteSoftness - _VignetteAmount, -0.00001);
    float inside = clamp((distanceFromCentre - _VignetteAmount) / span, 0.0, 1.0);
    color = mix(_VignetteColor.rgb, color, inside * inside * (3.0 - 2.0 * inside));
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
