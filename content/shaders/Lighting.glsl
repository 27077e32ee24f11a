// One directional light and ambient, shaded in two soft bands so that bright flat colours stay bright.
// _MainLightDirection is the direction the light travels (the light object's forward).
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
uniform float _ToonStep;
uniform float _ToonSoftness;
uniform float _ShadeStrength;
uniform float _RimStrength;

vec3 ToonLight(vec3 albedo, vec3 normal) {
    float ndl = dot(normal, -_MainLightDirection.xyz);
    float band = smoothstep(_ToonStep - _ToonSoftness, _ToonStep + _ToonSoftness, ndl);
    float lit = mix(1.0 - _ShadeStrength, 1.0, band);
    return albedo * (_AmbientColor.rgb + _MainLightColor.rgb * lit);
}

// A light edge where the surface turns away from the viewer (keyword USE_RIM).
vec3 RimLight(vec3 normal, vec3 toCamera) {
    float edge = 1.0 - clamp(dot(normal, toCamera), 0.0, 1.0);
    return vec3(edge * edge * edge * _RimStrength) * _MainLightColor.rgb;
}
