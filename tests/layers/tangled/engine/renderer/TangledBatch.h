#pragma once

// A renderer header that reaches up into the scene graph, which draws through the renderer.
#include "scene/TangledView.h"
