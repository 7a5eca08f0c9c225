// Read by the include check's own test as if it were a file of the scene (src/scene/): every
// include of the first group runs against the layers, each in another form, and must be
// refused; the second group runs the right way and must pass. Never compiled.
#pragma once
#include <SDL.h>
#include "SDL_ttf.h"
#include "frontend/renderer.hpp"
#include <frontend/renderer.hpp>
#include "../app/harness.hpp"
#include <../missions/Game1.hpp>

#include <vector>
#include "platform/scene.hpp"
#include <platform/scene.hpp>
#include "ui.hpp"
