#include "drivers/sdl/TexturePresenter.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

TexturePresenter::~TexturePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool TexturePresenter::Attach(SDL_Window* window, const ScreenRect& part) {
    if (!window || part.empty() || renderer_) return false;
    // Whole-factor enlargement keeps pixels square blocks, as on the other paths.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    // The platform's pixels are 0x00RRGGBB, which is SDL's RGB888 as it is.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, part.right - part.left,
                                 part.bottom - part.top);
    if (!texture_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    window_ = window;
    part_ = part;
    return true;
}

void TexturePresenter::Put(const Pixels& screen, const ScreenRect& rect) {
    if (!texture_ || screen.data.size() < static_cast<size_t>(screen.width) * screen.height) return;
    ScreenRect r = {std::max({rect.left, part_.left, 0}), std::max({rect.top, part_.top, 0}),
                    std::min({rect.right, part_.right, screen.width}),
                    std::min({rect.bottom, part_.bottom, screen.height})};
    if (r.empty()) return;
    SDL_Rect target = {r.left - part_.left, r.top - part_.top, r.right - r.left, r.bottom - r.top};
    SDL_UpdateTexture(texture_, &target, &screen.data[static_cast<size_t>(r.top) * screen.width + r.left],
                      screen.width * 4);
    Repaint();
}

void TexturePresenter::Repaint() {
    if (!texture_) return;
    // The renderer's buffers are not kept between presents: the whole texture is drawn each
    // time, which costs the GPU (or its software stand-in) a copy, not an upload.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform
