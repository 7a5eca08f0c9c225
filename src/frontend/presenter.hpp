#pragma once
// Puts a drawn frame on the screen. Where the window system can copy rectangles of the back
// buffer to the screen without swapping (OpenGL through GLX with GLX_MESA_copy_sub_buffer,
// which Mesa offers on its software rasteriser and its DRI drivers), the back buffer is never
// swapped: it keeps the whole frame from one draw to the next, the renderer repaints only
// what changed there, and only those rectangles are copied. A countdown second then costs
// its label's few thousand pixels instead of a copy of the whole screen (on a software
// rasteriser, about 2 ms of CPU against 12 a frame). Elsewhere the frame is presented whole.
#include <memory>

struct SDL_Renderer;

namespace vzlom {

class SceneRenderer;

class Presenter {
public:
    // Does not own `renderer`; decides once, from the renderer and its GL context, how to present.
    explicit Presenter(SDL_Renderer* renderer);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // True when only changed rectangles are copied to the screen: the target then keeps its
    // pixels between draws (tell the SceneRenderer so).
    bool copies_parts() const;
    // Called before each draw. True when the back buffer was just given up for one of the
    // window's size: the draw that follows must repaint everything.
    //
    // Mesa's software GLX drawable learns the window's size only at a buffer swap; copying
    // rectangles of a grown window out of a back buffer that still has the old size asks
    // the X server to read outside the shared image (BadValue from X_ShmPutImage), which
    // ends the program under Xlib's default handler. So whenever the output size is not the
    // one of the last swap, the presenter swaps once and the next draw fills a buffer of
    // the new size; and a frame under which the window changed size again is shown by a
    // swap too.
    bool begin_frame();
    // Shows what `drawn` painted at its last draw: its changed rectangles, or everything.
    void present(const SceneRenderer& drawn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vzlom
