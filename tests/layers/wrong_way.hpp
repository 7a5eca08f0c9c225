// Read by the include check's own test as if it were a file of the scene: both includes
// run against the layers and must be refused. Never compiled.
#pragma once
#include <SDL.h>

#include "frontend/renderer.hpp"
#include "platform/scene.hpp"
