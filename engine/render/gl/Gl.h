#pragma once
// OpenGL 3.3 core through libepoxy.
#include <epoxy/gl.h>
