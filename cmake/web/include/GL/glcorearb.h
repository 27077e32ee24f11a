// In the browser the GL render server runs on WebGL 2, which is OpenGL ES 3.0: the same entry points
// and constants the server uses from the desktop core profile, under the ES header.
#pragma once
#include <GLES3/gl3.h>
