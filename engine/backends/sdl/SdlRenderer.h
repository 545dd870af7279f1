#pragma once
// The engine's Renderer on an SDL_Renderer: a window's (accelerated or software) or a software
// renderer that draws into a surface (the headless backend). Triangles go through
// SDL_RenderGeometry, so tinted, rotated and flat quads share one path on every target; on a
// software renderer whose surface it is given, textured triangles are drawn into that surface
// directly, with the very pixels SDL would give (SoftwareTriangles).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "sdl/SoftwareTriangles.h"

namespace engine {

struct StretchedCopies;

class SdlRenderer final : public Renderer {
  public:
    // Takes ownership of `renderer` and destroys it with this object; whatever it draws into (a
    // window or a surface) must outlive this object. `surface`, when given, is the surface a
    // software `renderer` draws into (SDL_CreateSoftwareRenderer): textured triangles are then
    // drawn into it here, SDL's queued drawing flushed first so the order stays.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The surface a software renderer draws into from now on, as the constructor's `surface`:
    // for a window's software renderer, the window's surface (SDL_GetWindowSurface), which SDL
    // makes anew, holding none of the last frame, when the window's size changes; the window's
    // owner hands it over before each frame. Null leaves the drawing to SDL; ignored on other
    // renderers.
    void setSurface(SDL_Surface* surface);

    // Reads the design-to-pixel mapping from Runtime (pixels per unit, viewport offset, frame
    // height), clears the whole target, bands included, and clips drawing to the design area.
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;

    // What the target holds now, RGBA rows from the top; empty when SDL cannot read it back.
    Image readPixels() const;
    // A process-wide unique number: textures tag their device copies with it.
    std::uint64_t id() const { return id_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Bytes held by stretched copies of pictures (preScaled), at most how many, and how many
    // copies have been made to be kept.
    std::size_t stretchedBytes() const;
    std::size_t stretchedBudget() const;
    std::uint64_t stretchedCopiesMade() const;

  private:
    // The texture's copy on this renderer, made on first use; null when SDL refused it.
    SDL_Texture* deviceTexture(const Texture& texture);
    SDL_FPoint toPixels(Vec2 design) const;
    // Draws one textured quad that is an upright rectangle on the screen (turned by a multiple
    // of 90 degrees at most, mirrored or not, of one colour) with SDL_RenderCopyEx: exact texels
    // and the texture's filtering on every SDL renderer, where the software renderer's geometry
    // path samples small textures coarsely. False when the quad is not such a rectangle.
    bool copyQuad(SDL_Texture* device, const Texture& texture, const Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);
    // For an upright stretched copy of `source` into `dst` (target pixels): the picture already
    // stretched to that size, made once, when drawing it gives the very pixels SDL's own
    // stretching would; else null.
    // A size drawn for the first time, or without room to keep, is stretched into oneDraw_ and
    // drawn from there (the top-left width x height of it), or, larger than oneDraw_ may grow,
    // into drawnOnce_; null when stretching fails (left to SDL).
    SDL_Texture* preScaled(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                           const SDL_FRect& dst);
    SDL_Texture* stretchedOnce(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                               int width, int height);
    // Stretches `source` of the device copy into the top-left width x height of `into`.
    bool stretch(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                 SDL_Texture* into, int width, int height);
    // Draws the triangles in scratch_ into the surface with SoftwareTriangles, as SDL would
    // with blend mode `mode`, textured or (no texture) of one flat colour; false (nothing
    // drawn) when this frame or these triangles are SDL's to draw.
    bool drawOnSurface(const Texture* texture, SDL_BlendMode mode, const int* indices,
                       int indexCount);
    // Copies `from` of `picture` one pixel for one to `to` (target pixels) on the surface, with
    // the picture's blend mode and colour and alpha modulation, as SDL_RenderCopy would; false
    // (nothing drawn) when that is SDL's to do.
    bool copyOnSurface(SDL_Texture* picture, const SDL_Rect& from, SDL_Point to);
    // True, with SDL's clipping rectangle in `clip`, when SDL would draw into all of surface_ as
    // it stands: it is ARGB8888 (or a window's RGB888, whose fourth byte nothing reads) and needs
    // no lock, and the SDL renderer has no render target, viewport, scale or logical size. Asked
    // at each draw: sdlRenderer() is handed out, so any of them may change during a frame.
    bool surfaceClip(SDL_Rect& clip) const;

    SDL_Renderer* renderer_;
    std::uint64_t id_;
    // False once the SDL_Renderer is gone: SDL has freed every texture it made by then, so a
    // device copy that dies later must not free its own again.
    std::shared_ptr<bool> alive_;
    // The stretched copies of all textures (preScaled), shared with the device copies that
    // hold them, which may outlive this object.
    std::shared_ptr<StretchedCopies> stretched_;
    // Reused for pictures stretched for one draw; it grows to the largest such size.
    SDL_Texture* oneDraw_ = nullptr;
    int oneDrawWidth_ = 0, oneDrawHeight_ = 0;
    // A picture too large for oneDraw_, stretched for the draw under way and freed after it.
    SDL_Texture* drawnOnce_ = nullptr;
    std::vector<SDL_Vertex> scratch_;
    // Design units to target pixels for the current frame: pixel = unit * scale + offset, with
    // y already flipped (scaleY is negative).
    float scaleX_ = 1, scaleY_ = -1, offsetX_ = 0, offsetY_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // target pixels, for the current frame
    SDL_Rect clip_{};                         // what the current frame draws into
    bool software_ = false;                   // SDL's software renderer draws the frames
    SDL_Surface* surface_ = nullptr;          // what it draws into, when known (not owned)
    SoftwareTriangles triangles_;
};

}  // namespace engine
