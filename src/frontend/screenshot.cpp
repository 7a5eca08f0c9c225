/*
 * Paints the scene into a surface in memory through a software renderer, then encodes that surface
 * as a PNG once the renderer is gone.
 */
#include "frontend/screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "frontend/renderer.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"

namespace vzlom {

bool save_screenshot(Scene& scene, const std::filesystem::path& png, const RenderSettings& settings,
                     std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The casts drop any fraction: a canvas 1279.6 wide gives 1279 pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(scene.canvas_width()),
                                                          static_cast<int>(canvas_height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(std::string("no surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail(std::string("no software renderer: ") + SDL_GetError());
    }
    {
        // This block ends the drawer's life while the renderer it was given still exists.
        SceneRenderer drawer(renderer, settings, &scene.services().log);
        drawer.draw(scene);
        // Flushes queued drawing commands into the surface, which is read below.
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    const bool ok = IMG_SavePNG(surface, png.string().c_str()) == 0;
    // Copied before the surface is freed, since later SDL calls may overwrite the message.
    const std::string why = ok ? std::string() : std::string(SDL_GetError());
    SDL_FreeSurface(surface);
    if (!ok) return fail("cannot write " + png.string() + ": " + why);
    return true;
}

}  // namespace vzlom
