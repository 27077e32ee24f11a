#include "Common.glsl"

// UI vertices arrive in screen pixels; a_Normal.x says how to colour them (0 sprite, 1 glyph, 2 solid).
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;

out vec2 v_UV;
out vec4 v_Color;
out float v_Kind;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Kind = a_Normal.x;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
