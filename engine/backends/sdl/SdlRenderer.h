#pragma once
// The engine's Renderer on an SDL_Renderer: a window's (accelerated or software) or a software
// renderer that draws into a surface (the headless backend). Triangles go through
// SDL_RenderGeometry, so tinted, rotated and flat quads share one path on every target; on a
// software renderer whose surface it is given, textured triangles are drawn into that surface
// directly, with the very pixels SDL would give (SoftwareTriangles), and each frame is drawn
// only where it differs from the last one (FrameDamage).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "sdl/FrameDamage.h"
#include "sdl/SoftwareTriangles.h"

namespace engine {

struct StretchedCopies;
struct StretchedPicture;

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
    // The surface the renderer's own drawing goes into; null when SDL draws everything.
    SDL_Surface* surface() const { return surface_; }

    // Reads the design-to-pixel mapping from Runtime (pixels per unit, viewport offset, frame
    // height), clears the whole target, bands included, and clips drawing to the design area.
    // With damage tracking, the frame's draws are recorded instead and drawn by endFrame, only
    // where they differ from the last frame's (FrameDamage).
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    // Warming goes the draw's own way up to where it would write: a device copy made as the
    // draw would make it; a stretched copy made only where the draw would keep it (a large
    // picture's first size, a size drawn before), counted as made in the next frame: kept for
    // that frame only unless drawn there (then as that draw's own), and under the same budget.
    void beginWarm() override;
    bool endWarm() override;
    void makeReady(const Texture& texture) override;

    // What the target holds now, RGBA rows from the top; empty when SDL cannot read it back.
    Image readPixels() const;
    // A process-wide unique number: textures tag their device copies with it.
    std::uint64_t id() const { return id_; }
    // Hands out the SDL renderer. Whoever holds it may draw into the target, or read it in the
    // middle of a frame, so from then on every frame is drawn whole, each draw as it comes.
    SDL_Renderer* sdlRenderer();

    // Damage tracking: on a surface that keeps its pixels and is known here (the `surface` of
    // the constructor), each frame draws only the rectangles where its draws differ from the
    // last frame's, and nothing when none do; off, every frame is drawn whole. On by default
    // there, unless the environment variable ENGINE_FULL_REDRAW is set (to measure the whole
    // frames, or to compare them).
    void setDamageTracking(bool on);
    // What the last frame drew: the whole target, or only `redrawn()` (empty when nothing
    // changed), in target pixels.
    bool redrewWhole() const { return whole_; }
    const std::vector<SDL_Rect>& redrawn() const { return redrawn_; }
    // Bytes held by stretched copies of pictures (preScaled), at most how many, and how many
    // copies have been made to be kept.
    std::size_t stretchedBytes() const;
    std::size_t stretchedBudget() const;
    std::uint64_t stretchedCopiesMade() const;

  private:
    // Draws at once what drawTriangles is given.
    void drawNow(const Texture* texture, const Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount, BlendMode blend);
    // Draws the recorded draw `index`, and keeps with it the stretched copy it was drawn from.
    void drawNow(std::size_t index);
    // Clears the whole target with the frame's clear colour and clips drawing to clip_.
    void clearWhole();
    // Draws the recorded frame whole, or only inside `area`: cleared, then every draw that may
    // touch it, clipped to it. A draw left to SDL, whose clipped pixels may differ from its
    // unclipped ones, grows `area` to its whole extent when it reaches out of it, and the area
    // is drawn again.
    void drawRecorded();
    void drawRecorded(SDL_Rect& area);
    // The draws of a frame drawn in part that no redrawn rectangle holds count as drawn for
    // the stretched copies, as in frames drawn whole: so a picture on the screen keeps its copy
    // before pictures no longer drawn. Drawn in the last frame, a draw goes again, clipped to
    // nothing, so a size shown a second time is kept and a large picture kept from its first
    // draw stays; later, the copy it was drawn from is marked drawn in this frame, and none is
    // made (a picture without room to keep would be stretched for a draw that draws nothing).
    void touchUnchanged();
    // The texture's copy on this renderer, made on first use; null when SDL refused it.
    SDL_Texture* deviceTexture(const Texture& texture);
    SDL_FPoint toPixels(Vec2 design) const;
    // Draws one textured quad that is an upright rectangle on the screen (turned by a multiple
    // of 90 degrees at most, mirrored or not, of one colour) with SDL_RenderCopyEx: exact texels
    // and the texture's filtering on every SDL renderer, where the software renderer's geometry
    // path samples small textures coarsely. False when the quad is not such a rectangle.
    bool copyQuad(SDL_Texture* device, const Texture& texture, const Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);
    // For an upright stretched copy of `source` into `dst` (target pixels), drawn with blend
    // mode `mode`: the picture already stretched to that size, made once, when drawing it gives
    // the very pixels SDL's own stretching would; else null.
    // A size drawn for the first time, or without room to keep, is stretched into oneDraw_ (or
    // oneDrawTexture_) and drawn from there (the top-left width x height of it), or, larger than
    // those may grow, into drawnOnce_; null when stretching fails (left to SDL).
    StretchedPicture* preScaled(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                                const SDL_FRect& dst, SDL_BlendMode mode);
    // Whether a warming pass that has made `made` pixels of one kind (device copies, or
    // stretched copies) may make `pixels` more: about a screen's worth of each kind a pass (a
    // background's cost), any one item when it has made none of that kind yet.
    bool warmRoom(std::size_t made, std::size_t pixels) const;
    // Warming's preScaled: what it did to the picture's sizes drawn once stays only with a copy
    // made to be kept.
    void warmStretched(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                       const SDL_FRect& dst, SDL_BlendMode mode);
    StretchedPicture* stretchedOnce(SDL_Texture* device, const Texture& texture,
                                    const SDL_Rect& source, int width, int height, bool inMemory);
    // Stretches `source` of the device copy into the top-left width x height of `into`.
    bool stretch(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                 StretchedPicture& into, int width, int height);
    // Draws the top-left of `picture` one pixel for one at `at` (target pixels) with `mode` and
    // colour and alpha modulation `mod`: by our copy from memory, else by SDL from a texture (one
    // made from the memory when our copy cannot draw it, kept in place of it when `kept`).
    // False, nothing drawn, when no such texture can be made: the caller leaves the draw to SDL.
    bool drawStretched(StretchedPicture& picture, bool kept, const SDL_Rect& at, SDL_BlendMode mode,
                       SDL_Color mod);
    // Draws the triangles in scratch_ into the surface with SoftwareTriangles, as SDL would
    // with blend mode `mode`, textured or (no texture) of one flat colour; false (nothing
    // drawn) when this frame or these triangles are SDL's to draw.
    bool drawOnSurface(const Texture* texture, SDL_BlendMode mode, const int* indices,
                       int indexCount);
    // Copies `from` of `picture` one pixel for one to `to` (target pixels) on the surface, with
    // the picture's blend mode and colour and alpha modulation, as SDL_RenderCopy would; false
    // (nothing drawn) when that is SDL's to do.
    bool copyOnSurface(SDL_Texture* picture, const SDL_Rect& from, SDL_Point to);
    bool copyOnSurface(const SoftwareTriangles::Pixels& picture, const SDL_Rect& from, SDL_Point to,
                       SDL_BlendMode mode, SDL_Color mod);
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
    // Reused for pictures stretched for one draw, in memory and in a texture; each grows to the
    // largest such size.
    std::unique_ptr<StretchedPicture> oneDraw_, oneDrawTexture_;
    // A picture too large for those, stretched for the draw under way and freed after it.
    std::unique_ptr<StretchedPicture> drawnOnce_;
    std::vector<SDL_Vertex> scratch_;
    // Design units to target pixels for the current frame: pixel = unit * scale + offset, with
    // y already flipped (scaleY is negative).
    float scaleX_ = 1, scaleY_ = -1, offsetX_ = 0, offsetY_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // target pixels, for the current frame
    SDL_Rect clip_{};                         // what the current frame draws into
    bool software_ = false;                   // SDL's software renderer draws the frames
    SDL_Surface* surface_ = nullptr;          // what it draws into, when known (not owned)
    SoftwareTriangles triangles_;
    // Set by our own drawing into surface_ (copyOnSurface, drawOnSurface); a draw that leaves
    // it unset was SDL's.
    bool drewOnSurface_ = false;
    FrameDamage damage_;
    bool tracking_ = false;   // damage tracking is on
    bool recording_ = false;  // this frame's draws are recorded for endFrame
    Color4B clear_;           // the current frame's clear colour
    bool whole_ = true;
    std::vector<SDL_Rect> redrawn_;
    std::vector<const void*> drawnBefore_;  // drawNow(index)'s, reused
    // Warming: on between beginWarm and endWarm; the pixels of device copies and of stretched
    // copies this pass has made so far.
    bool warming_ = false;
    std::size_t warmedCopies_ = 0, warmedStretches_ = 0;
    int callsBeforeWarm_ = 0;
};

}  // namespace engine
