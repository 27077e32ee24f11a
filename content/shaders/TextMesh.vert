#include "Common.glsl"

in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;

out vec2 v_UV;
out vec4 v_Color;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
