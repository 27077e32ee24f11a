// Values every shader may read. The pipeline sets the camera and light globals once per camera; the
// object matrices come with each draw.
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _MatrixV;
uniform mat4 _MatrixVP;
uniform vec3 _WorldSpaceCameraPos;
// x = time / 20, y = time, z = time * 2, w = time * 3 (seconds since start-up, scaled)
uniform vec4 _Time;
// x = width, y = height (pixels of the target being drawn)
uniform vec4 _ScreenParams;
