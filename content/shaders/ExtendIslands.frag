in vec2 v_UV;

uniform sampler2D _MainTex;    // the paint mask
uniform sampler2D _UVIslands;  // non-zero where the mesh covers the texture
uniform float _OffsetUV;       // how far, in texels, paint grows out of its island

out vec4 fragColor;

// Texels just outside an island take the paint of the nearest texel inside it, so bilinear sampling at
// a seam never blends in unpainted background.
void main() {
    vec4 here = texture(_MainTex, v_UV);
    if (texture(_UVIslands, v_UV).r > 0.0) {
        fragColor = here;
        return;
    }
    vec2 texel = _OffsetUV / vec2(textureSize(_MainTex, 0));
    vec2 offsets[8] = vec2[8](vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                              vec2(-1.0, 1.0), vec2(1.0, 1.0), vec2(1.0, -1.0), vec2(-1.0, -1.0));
    vec4 result = here;
    for (int i = 0; i < 8; ++i) {
        vec2 uv = v_UV + offsets[i] * texel;
        if (texture(_UVIslands, uv).r > 0.0) {
            result = texture(_MainTex, uv);
            break;
        }
    }
    fragColor = result;
}
