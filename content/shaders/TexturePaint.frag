in vec2 v_UV;
in vec3 v_World;

uniform sampler2D _MainTex;     // the paint accumulated so far
uniform float _PrepareUV;       // 1: mark the texels the mesh covers (the islands map)
uniform vec4 _PainterPosition;  // brush centre, world space
uniform float _Radius;          // world units
uniform float _Hardness;        // 0: soft to the centre, 1: a hard edge
uniform float _Strength;        // 0..1 coverage at the centre of one stroke
uniform vec4 _PainterColor;

out vec4 fragColor;

void main() {
    if (_PrepareUV > 0.5) {
        fragColor = vec4(1.0);
        return;
    }
    vec4 previous = texture(_MainTex, v_UV);
    float d = distance(_PainterPosition.xyz, v_World);
    float inner = _Radius * clamp(_Hardness, 0.0, 0.999);
    float coverage = (1.0 - smoothstep(inner, _Radius, d)) * clamp(_Strength, 0.0, 1.0);
    // The stroke goes over the paint so far; colour stays unpremultiplied so thin paint keeps its hue.
    float a = coverage + previous.a * (1.0 - coverage);
    vec3 rgb = a > 0.0 ? (_PainterColor.rgb * coverage + previous.rgb * previous.a * (1.0 - coverage)) / a : previous.rgb;
    fragColor = vec4(rgb, a);
}
