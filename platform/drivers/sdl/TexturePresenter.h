// Presents one window's part of the composed screen through an SDL renderer and a streaming
// texture, for Wayland: SDL's Wayland driver has no window surface of its own, and the one
// it lends through a renderer uploads the whole screen at every update. Here only the
// changed rectangle goes to the texture; the texture keeps the picture, so an exposure
// needs no help from the platform.
#pragma once

#include "drivers/Driver.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TexturePresenter {
public:
    TexturePresenter() = default;
    ~TexturePresenter();
    TexturePresenter(const TexturePresenter&) = delete;
    TexturePresenter& operator=(const TexturePresenter&) = delete;

    // Shows part (in the platform's screen coordinates) in window, stretched by a whole
    // factor to the window's size. The window is the caller's and outlives us. False, with
    // SDL's error, when no renderer or texture can be made.
    bool Attach(SDL_Window* window, const ScreenRect& part);
    bool Attached() const { return texture_ != nullptr; }
    SDL_Window* Window() const { return window_; }
    const ScreenRect& Part() const { return part_; }

    // Uploads the part of rect that falls in our part, then shows the window's picture.
    void Put(const Pixels& screen, const ScreenRect& rect);
    // Shows the texture again, for an exposure.
    void Repaint();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    ScreenRect part_;
};

}  // namespace platform
