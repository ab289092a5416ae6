#pragma once

// The GL entry points: through libepoxy on the desktop (OpenGL 3.3 core), straight from the browser's
// WebGL 2 (OpenGL ES 3.0) in the web build. The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
