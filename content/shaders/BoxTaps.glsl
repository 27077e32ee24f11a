// Four bilinear taps on the corners of a square `spread` source texels from the centre: each tap averages
// four texels, so one draw filters a 4x4 block when shrinking a target to half or less.
vec4 BoxTaps(sampler2D tex, vec2 uv, vec2 texel, float spread) {
    vec2 o = texel * spread;
    return (texture(tex, uv + vec2(-o.x, -o.y)) + texture(tex, uv + vec2(o.x, -o.y)) +
            texture(tex, uv + vec2(-o.x, o.y)) + texture(tex, uv + vec2(o.x, o.y))) * 0.25;
}
