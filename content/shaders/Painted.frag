in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTexture;  // the paint thrown objects left, in this mesh's texture space

out vec4 fragColor;

void main() {
    vec4 base = texture(_MainTex, v_UV) * _Color;
    vec4 paint = texture(_MaskTexture, v_UV);
    fragColor = vec4(mix(base.rgb, paint.rgb, paint.a), base.a);
}
