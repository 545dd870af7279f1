#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "render/PixelRows.h"
#include "sdl/Letterbox.h"
#include "sdl/LinearStretch.h"

namespace engine {
namespace {
struct SdlTextureCopy;
}  // namespace

// A picture stretched to one size (preScaled): ARGB rows of its own in memory, `width` pixels
// apart, which our copy puts on the screen; or, where SDL draws it (a window's renderer without
// its surface, additive blending), an SDL texture, which SDL zero-fills when it makes one.
// Exactly one of the two is held; the texture is freed by its owner (release).
struct StretchedPicture {
    std::unique_ptr<std::uint32_t[]> pixels;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // what it holds
    std::size_t capacity = 0;   // pixels its memory has room for (width x height or more)
};

// What names a stretched picture from frame to frame: its memory or its texture, neither of
// which moves while it is held.
const void* identity(const StretchedPicture& picture) {
    return picture.pixels ? static_cast<const void*>(picture.pixels.get())
                          : static_cast<const void*>(picture.texture);
}

// The stretched copies of every picture on one renderer, under one byte budget: the least
// recently drawn make room for a new one.
struct StretchedCopies {
    std::size_t budget = 0;   // bytes
    std::size_t bytes = 0;    // held now
    std::uint64_t frame = 0;  // frames begun, for the least recently drawn
    std::uint64_t made = 0;   // copies made to be kept
    std::unordered_set<SdlTextureCopy*> holders;
    // Copies a warming pass found its draws would use, and the frame each was last drawn in:
    // marked drawn in the frame warmed for while the pass makes room, then put back.
    std::vector<std::tuple<SdlTextureCopy*, const void*, std::uint64_t>> spared;
};

namespace {

std::uint64_t nextRendererId = 1;

// A part of a picture stretched to a whole number of pixels.
struct ScaledKey {
    SDL_Rect source{};
    int width = 0, height = 0;
    bool smooth = true;
    bool operator==(const ScaledKey& o) const {
        return source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
               source.h == o.source.h && width == o.width && height == o.height &&
               smooth == o.smooth;
    }
};

bool readDeviceTexture(SDL_Texture* device, PixelBytes& rgba);

struct SdlTextureCopy final : Texture::DeviceCopy {
    SdlTextureCopy(SDL_Texture* t, std::shared_ptr<bool> alive,
                   std::shared_ptr<StretchedCopies> all)
        : texture(t), rendererAlive(std::move(alive)), stretched(std::move(all)) {}
    bool readBack(PixelBytes& rgba) const override {
        return readable && *rendererAlive && texture && readDeviceTexture(texture, rgba);
    }
    ~SdlTextureCopy() override {
        if (*rendererAlive && texture)
            SDL_DestroyTexture(texture);
        while (!scaled.empty())
            forget(scaled.size() - 1);
        stretched->holders.erase(this);
    }
    // Frees scaled[i].
    void forget(std::size_t i) {
        if (*rendererAlive && scaled[i].picture.texture)
            SDL_DestroyTexture(scaled[i].picture.texture);
        stretched->bytes -= scaled[i].bytes;
        scaled.erase(scaled.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SDL_Texture* texture;
    // A software renderer's texture locks onto its own pixels, which it keeps: the copy holds
    // the picture, and the texture's RGBA is freed.
    bool readable = false;
    std::shared_ptr<bool> rendererAlive;
    std::shared_ptr<StretchedCopies> stretched;
    bool smooth = true;
    // Parts of the picture already stretched to sizes they were drawn at more than once
    // (software renderers only: glyphs of a font page, a background).
    struct Scaled {
        ScaledKey key;
        StretchedPicture picture;
        std::size_t bytes;
        std::uint64_t drawnIn;  // the frame it was last drawn in
        // Kept at its first draw (a picture too large for the reused one): forgotten unless
        // drawn again in the next frame.
        bool tentative;
        // Made ahead by warming for the frame `drawnIn` and not drawn yet: forgotten unless
        // drawn in that frame, whose draw then counts as its first.
        bool warmed = false;
    };
    std::vector<Scaled> scaled;
    // The latest sizes drawn once and not kept: drawn again, a size is kept.
    std::array<ScaledKey, 64> drawnOnce{};
    std::size_t nextDrawnOnce = 0;
};

bool near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}
bool nearWhole(float a) {
    return near(a, std::round(a));
}

// Turns a direction by `degrees` clockwise on a y-down screen, as SDL_RenderCopyEx does.
SDL_FPoint turned(SDL_FPoint p, int degrees) {
    switch (degrees) {
        case 90:
            return {-p.y, p.x};
        case 180:
            return {-p.x, -p.y};
        case 270:
            return {p.y, -p.x};
        default:
            return p;
    }
}

SDL_FPoint unit(SDL_FPoint p) {
    const float len = std::sqrt(p.x * p.x + p.y * p.y);
    return len > 0 ? SDL_FPoint{p.x / len, p.y / len} : SDL_FPoint{0, 0};
}

// Textures are kept in the pixel format the software renderer blends fastest, the one the
// headless screen uses: copies between equal formats take SDL's quickest blitters, which give the
// same pixels as the RGBA copies did.
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_ARGB8888;

// Converts w x h pixels between RGBA32 and the device format, either way: on little-endian
// machines the two differ only in the places of red and blue.
bool convertPixels(int w, int h, Uint32 fromFormat, const void* from, int fromPitch,
                   Uint32 toFormat, void* to, int toPitch) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        for (int y = 0; y < h; ++y) {
            pixel_rows::swapRedAndBlue(
                static_cast<const std::uint8_t*>(from) + static_cast<std::size_t>(fromPitch) * y,
                static_cast<std::uint8_t*>(to) + static_cast<std::size_t>(toPitch) * y,
                static_cast<std::size_t>(w));
        }
        return true;
    }
    return SDL_ConvertPixels(w, h, fromFormat, from, fromPitch, toFormat, to, toPitch) == 0;
}

// Converts the texture's RGBA pixels straight into the device texture's memory.
bool fillDeviceTexture(SDL_Texture* device, const Texture& texture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(device, nullptr, &pixels, &pitch) != 0)
        return false;
    const int w = texture.pixelWidth(), h = texture.pixelHeight();
    const bool converted = convertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.pixels().data(),
                                         w * 4, kDeviceFormat, pixels, pitch);
    SDL_UnlockTexture(device);
    return converted;
}

// The RGBA of a software renderer's texture, read from its own pixels.
bool readDeviceTexture(SDL_Texture* device, PixelBytes& rgba) {
    int w = 0, h = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(device, nullptr, nullptr, &w, &h) != 0 ||
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 ||
        SDL_LockTexture(device, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    const bool converted = convertPixels(w, h, kDeviceFormat, pixels, pitch, SDL_PIXELFORMAT_RGBA32,
                                         rgba.data(), w * 4);
    SDL_UnlockTexture(device);
    return converted;
}

// The stretched copies kept, in screens' worth of bytes: a background a little larger than the
// screen and the buttons and panels over it.
constexpr std::size_t kStretchedScreens = 2;
// A picture stretched for one draw only goes through one reused picture (oneDraw_) of at most
// this share of that budget.
constexpr std::size_t kScratchShare = 4;

// An empty picture of `width` x `height`: memory left as it comes (every pixel is written by
// the stretch), or an SDL texture.
StretchedPicture newPicture(SDL_Renderer* renderer, bool inMemory, int width, int height) {
    StretchedPicture made;
    if (inMemory) {
        // Not value-initialised (as make_unique_for_overwrite would, which the browser build's
        // library lacks): the stretch writes every pixel.
        made.pixels.reset(
            new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    } else {
        made.texture =
            SDL_CreateTexture(renderer, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!made.texture)
            return made;
    }
    made.width = width;
    made.height = height;
    made.capacity = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return made;
}

void release(StretchedPicture& picture) {
    if (picture.texture)
        SDL_DestroyTexture(picture.texture);
    picture = StretchedPicture{};
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    // Straight alpha: colour = src * srcAlpha + dst * (1 - srcAlpha); additive adds src * alpha.
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      id_(nextRendererId++),
      alive_(std::make_shared<bool>(true)),
      stretched_(std::make_shared<StretchedCopies>()),
      oneDraw_(std::make_unique<StretchedPicture>()),
      oneDrawTexture_(std::make_unique<StretchedPicture>()),
      drawnOnce_(std::make_unique<StretchedPicture>()) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    setSurface(surface);
    tracking_ = surface_ && !std::getenv("ENGINE_FULL_REDRAW");
}

void SdlRenderer::setSurface(SDL_Surface* surface) {
    surface_ = software_ && SoftwareTriangles::matchesLinkedSdl() ? surface : nullptr;
    // What a surface handed over holds was not drawn from the last frame's record (a resized
    // window's new surface may even come back at the same address): the next frame is whole.
    damage_.forget();
    if (!surface_)
        tracking_ = false;
}

SdlRenderer::~SdlRenderer() {
    // The textures this renderer's copies hold alone get their pixels back before SDL frees them.
    Texture::keepPixelsOf(id_);
    // SDL frees the reused pictures' textures with the renderer.
    *alive_ = false;
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

// Copies kept at their first draw and not drawn again in the frame after it go, and copies
// warmed for a frame that did not draw them.
void forgetNotKept(StretchedCopies& all) {
    for (SdlTextureCopy* holder : all.holders) {
        for (std::size_t i = holder->scaled.size(); i-- > 0;) {
            const auto& s = holder->scaled[i];
            if ((s.tentative && s.drawnIn + 1 < all.frame) || (s.warmed && s.drawnIn < all.frame))
                holder->forget(i);
        }
    }
}

std::size_t SdlRenderer::stretchedBytes() const {
    return stretched_->bytes;
}

std::size_t SdlRenderer::stretchedBudget() const {
    return stretched_->budget;
}

std::uint64_t SdlRenderer::stretchedCopiesMade() const {
    return stretched_->made;
}

void SdlRenderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    if (!renderer_)
        return;
    const Runtime& rt = Runtime::instance();
    const Size frame = rt.getFrameSize();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    outputWidth_ = outW;
    outputHeight_ = outH;
    ++stretched_->frame;
    forgetNotKept(*stretched_);
    stretched_->budget = static_cast<std::size_t>(std::max(outW, 0)) *
                         static_cast<std::size_t>(std::max(outH, 0)) * 4 * kStretchedScreens;
    // The target may have more pixels than the frame size says (a high-density window) or
    // another shape (a resized window): the frame is fitted into it, keeping its shape.
    const Letterbox box =
        Letterbox::fit(frame, {static_cast<float>(outW), static_cast<float>(outH)});
    const float ppu = rt.pixelsPerUnit();
    const Vec2 offset = rt.viewportOffset();
    scaleX_ = ppu * box.scale;
    offsetX_ = box.offset.x + offset.x * box.scale;
    scaleY_ = -ppu * box.scale;
    offsetY_ = box.offset.y + (frame.height - offset.y) * box.scale;

    // Only the design area is drawn; the bands keep the clear colour.
    const Size design = rt.getDesignResolution();
    const SDL_FPoint topLeft = toPixels({0, design.height});
    const SDL_FPoint bottomRight = toPixels({design.width, 0});
    SDL_Rect area;
    area.x = std::max(0, static_cast<int>(std::lround(topLeft.x)));
    area.y = std::max(0, static_cast<int>(std::lround(topLeft.y)));
    area.w = std::min(outW, static_cast<int>(std::lround(bottomRight.x))) - area.x;
    area.h = std::min(outH, static_cast<int>(std::lround(bottomRight.y))) - area.y;
    clip_ = {0, 0, outW, outH};
    if (area.w > 0 && area.h > 0 && (area.x > 0 || area.y > 0 || area.w < outW || area.h < outH))
        clip_ = area;
    clear_ = clear;
    recording_ = tracking_;
    if (recording_)
        damage_.begin({scaleX_, scaleY_, offsetX_, offsetY_, clip_, outW, outH, clear});
    else
        clearWhole();
    whole_ = true;
    redrawn_.clear();
}

void SdlRenderer::clearWhole() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    if (clip_.x > 0 || clip_.y > 0 || clip_.w < outputWidth_ || clip_.h < outputHeight_)
        SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::endFrame() {
    if (!renderer_)
        return;
    if (recording_) {
        recording_ = false;
        // The draws were counted as they were recorded.
        const int calls = drawCalls_;
        SDL_Rect unused;
        const bool known = surfaceClip(unused);
        whole_ = !known || !damage_.changes(redrawn_);
        if (whole_) {
            redrawn_.clear();
            drawRecorded();
        }
        for (std::size_t i = 0; i < redrawn_.size(); ++i) {
            // One grown over a later one has drawn it.
            const auto drawnBy = [&](const SDL_Rect& r) {
                return FrameDamage::contains(r, redrawn_[i]);
            };
            if (std::none_of(redrawn_.begin(), redrawn_.begin() + static_cast<std::ptrdiff_t>(i),
                             drawnBy))
                drawRecorded(redrawn_[i]);
        }
        if (!whole_)
            touchUnchanged();
        if (known)
            damage_.keep();
        else
            damage_.forget();
        drawCalls_ = calls;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawRecorded() {
    clearWhole();
    for (std::size_t i = 0; i < damage_.draws().size(); ++i) {
        drawNow(i);
        damage_.markDrawn(i);
    }
}

void SdlRenderer::drawRecorded(SDL_Rect& area) {
    // SDL's clear fills the whole target: the area is filled here, with the value SDL's clear
    // gives, after what SDL has queued.
    const Uint32 clear = SDL_MapRGBA(surface_->format, clear_.r, clear_.g, clear_.b, clear_.a);
    for (bool again = true; again;) {
        again = false;
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(surface_, nullptr);
        SDL_FillRect(surface_, &area, clear);
        SDL_Rect inside;
        if (!SDL_IntersectRect(&area, &clip_, &inside))
            return;
        SDL_RenderSetClipRect(renderer_, &inside);
        for (std::size_t i = 0; i < damage_.draws().size(); ++i) {
            const FrameDamage::Draw& d = damage_.draws()[i];
            if (!SDL_HasIntersection(&d.bounds, &inside))
                continue;
            damage_.markDrawn(i);
            drewOnSurface_ = false;
            drawNow(i);
            // Only our own drawing is known to clip exactly. SDL draws each triangle, or pair
            // of them it copies as a rectangle, on its own: those the area cuts must lie in it.
            if (!drewOnSurface_) {
                for (const SDL_Rect& part : damage_.extent(d)) {
                    if (SDL_HasIntersection(&part, &inside) && !FrameDamage::contains(area, part)) {
                        FrameDamage::unite(area, part);
                        again = true;
                    }
                }
                if (again)
                    break;
            }
        }
    }
}

void SdlRenderer::touchUnchanged() {
    // Only an upright quad may be drawn from a stretched copy (copyQuad). SDL clips drawing to a
    // rectangle outside the target to nothing, and so does our own drawing.
    const SDL_Rect nowhere{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &nowhere);
    for (std::size_t i = 0; i < damage_.draws().size(); ++i) {
        const FrameDamage::Draw& d = damage_.draws()[i];
        if (!d.texture || d.vertexCount != 4 || d.indexCount != 6 || d.drawn)
            continue;
        if (damage_.drawnBefore(d)) {
            drawNow(i);
            continue;
        }
        // Later, the copy it was drawn from only counts as drawn in this frame.
        auto* copy = static_cast<SdlTextureCopy*>(d.texture->deviceCopy(id_));
        if (!copy)
            continue;
        for (SdlTextureCopy::Scaled& s : copy->scaled) {
            if (identity(s.picture) == d.source) {
                s.drawnIn = stretched_->frame;
                s.tentative = false;
            }
        }
    }
}

void SdlRenderer::drawNow(std::size_t index) {
    const FrameDamage::Draw& d = damage_.draws()[index];
    auto* copy = d.texture && d.vertexCount == 4
                     ? static_cast<SdlTextureCopy*>(d.texture->deviceCopy(id_))
                     : nullptr;
    // The picture's stretched copies drawn in this frame before this draw.
    const std::uint64_t frame = stretched_->frame;
    drawnBefore_.clear();
    for (std::size_t i = 0; copy && i < copy->scaled.size(); ++i) {
        if (copy->scaled[i].drawnIn == frame)
            drawnBefore_.push_back(identity(copy->scaled[i].picture));
    }
    drawNow(d.texture.get(), damage_.vertices(d), d.vertexCount, damage_.indices(d), d.indexCount,
            d.blend);
    if (!copy)
        return;
    // The one it drew from is drawn in this frame now: made or found, or drawn before by
    // another draw of the same size.
    const void* source = drawnBefore_.size() == 1 ? drawnBefore_.front() : nullptr;
    for (const SdlTextureCopy::Scaled& s : copy->scaled) {
        if (s.drawnIn == frame && std::find(drawnBefore_.begin(), drawnBefore_.end(),
                                            identity(s.picture)) == drawnBefore_.end())
            source = identity(s.picture);
    }
    damage_.setSource(index, source);
}

SDL_Renderer* SdlRenderer::sdlRenderer() {
    setDamageTracking(false);
    return renderer_;
}

void SdlRenderer::setDamageTracking(bool on) {
    if (recording_ && !on) {
        // Draws recorded so far land now, whole, and the rest as they come.
        recording_ = false;
        const int calls = drawCalls_;
        drawRecorded();
        drawCalls_ = calls;
    }
    tracking_ = on && surface_;
    damage_.forget();
}

SDL_FPoint SdlRenderer::toPixels(Vec2 design) const {
    return {design.x * scaleX_ + offsetX_, design.y * scaleY_ + offsetY_};
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!renderer_ || !vertices || vertexCount <= 0)
        return;
    if (warming_) {
        const bool fresh = texture && !texture->deviceCopy(id_);
        const std::size_t pixels =
            fresh ? static_cast<std::size_t>(texture->pixelWidth()) * texture->pixelHeight() : 0;
        if (!texture || (fresh && !warmRoom(warmedCopies_, pixels)) || !deviceTexture(*texture))
            return;
        warmedCopies_ += pixels;
        drawNow(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    if (!recording_) {
        // Drawn outside a recorded frame: the target no longer holds a recorded frame alone.
        damage_.forget();
        drawNow(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    if (texture && !deviceTexture(*texture))
        return;
    ++drawCalls_;
    damage_.record(texture, vertices, vertexCount, indices, indexCount, blend);
}

void SdlRenderer::drawNow(const Texture* texture, const Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount, BlendMode blend) {
    SDL_Texture* device = nullptr;
    SDL_BlendMode mode = sdlBlend(blend);
    if (texture) {
        device = deviceTexture(*texture);
        if (!device)
            return;
        // An opaque picture at full opacity gives the same pixels blended or not; unblended is
        // a plain copy.
        const bool covers = blend == BlendMode::Normal && texture->isOpaque() &&
                            std::all_of(vertices, vertices + vertexCount,
                                        [](const Vertex& v) { return v.color.a == 255; });
        if (covers)
            mode = SDL_BLENDMODE_NONE;
        SDL_SetTextureBlendMode(device, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    if (device && copyQuad(device, *texture, vertices, vertexCount, indices, indexCount))
        return;
    if (warming_)
        return;
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = {
            toPixels(v.position), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }
    ++drawCalls_;
    if (drawOnSurface(texture, mode, indices, indexCount)) {
        drewOnSurface_ = true;
        return;
    }
    if (SDL_RenderGeometry(renderer_, device, scratch_.data(), vertexCount,
                           indexCount > 0 ? indices : nullptr,
                           indexCount > 0 ? indexCount : 0) != 0) {
        logOnce(LogLevel::Warning, "sdl-renderer:geometry",
                std::string("SDL_RenderGeometry failed (reported once): ") + SDL_GetError());
    }
}

bool SdlRenderer::copyQuad(SDL_Texture* device, const Texture& texture, const Vertex* v,
                           int vertexCount, const int* indices, int indexCount) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(kQuad, kQuad + 6, indices))
        return false;
    for (int i = 1; i < 4; ++i) {
        if (!(v[i].color == v[0].color))
            return false;
    }
    float umin = v[0].uv.x, umax = umin, vmin = v[0].uv.y, vmax = vmin;
    for (int i = 1; i < 4; ++i) {
        umin = std::min(umin, v[i].uv.x);
        umax = std::max(umax, v[i].uv.x);
        vmin = std::min(vmin, v[i].uv.y);
        vmax = std::max(vmax, v[i].uv.y);
    }
    // Which corner of the picture each vertex shows: bit 0 = right, bit 1 = bottom.
    int vertexAt[4] = {-1, -1, -1, -1};
    int cornerOf[4];
    for (int i = 0; i < 4; ++i) {
        const bool right = near(v[i].uv.x, umax) && !near(v[i].uv.x, umin);
        const bool bottom = near(v[i].uv.y, vmax) && !near(v[i].uv.y, vmin);
        if (!right && !near(v[i].uv.x, umin))
            return false;
        if (!bottom && !near(v[i].uv.y, vmin))
            return false;
        cornerOf[i] = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (vertexAt[cornerOf[i]] >= 0)
            return false;
        vertexAt[cornerOf[i]] = i;
    }
    // The triangles (0 1 2) (0 2 3) cover the picture only when 0 and 2 are opposite corners.
    if ((cornerOf[0] ^ cornerOf[2]) != 3)
        return false;

    const float tw = static_cast<float>(texture.pixelWidth());
    const float th = static_cast<float>(texture.pixelHeight());
    const float sx = umin * tw, sy = vmin * th, sw = (umax - umin) * tw, sh = (vmax - vmin) * th;
    if (!nearWhole(sx) || !nearWhole(sy) || !nearWhole(sw) || !nearWhole(sh) || sw < 0.5f ||
        sh < 0.5f) {
        return false;
    }

    const SDL_FPoint o = toPixels(v[vertexAt[0]].position);
    const SDL_FPoint r = toPixels(v[vertexAt[1]].position);
    const SDL_FPoint b = toPixels(v[vertexAt[2]].position);
    const SDL_FPoint rb = toPixels(v[vertexAt[3]].position);
    const SDL_FPoint across{r.x - o.x, r.y - o.y}, down{b.x - o.x, b.y - o.y};
    if (!near(o.x + across.x + down.x, rb.x) || !near(o.y + across.y + down.y, rb.y))
        return false;
    const bool axisAligned =
        (near(across.x, 0) || near(across.y, 0)) && (near(down.x, 0) || near(down.y, 0));
    if (!axisAligned)
        return false;

    // Find the turn and mirror that SDL_RenderCopyEx needs to put the picture's edges there.
    const SDL_FPoint ua = unit(across), ud = unit(down);
    for (int degrees : {0, 90, 180, 270}) {
        for (bool mirror : {false, true}) {
            const SDL_FPoint wantA = turned({mirror ? -1.0f : 1.0f, 0}, degrees);
            const SDL_FPoint wantD = turned({0, 1}, degrees);
            if (!near(ua.x, wantA.x) || !near(ua.y, wantA.y) || !near(ud.x, wantD.x) ||
                !near(ud.y, wantD.y)) {
                continue;
            }
            const float w = std::sqrt(across.x * across.x + across.y * across.y);
            const float h = std::sqrt(down.x * down.x + down.y * down.y);
            const float cx = o.x + (across.x + down.x) / 2, cy = o.y + (across.y + down.y) / 2;
            const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                               static_cast<int>(std::lround(sw)),
                               static_cast<int>(std::lround(sh))};
            const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
            const Color4B c = v[0].color;
            ++drawCalls_;
            if (degrees == 0 && !mirror) {
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(device, &mode);
                const SDL_Color mod{c.r, c.g, c.b, c.a};
                if (warming_) {
                    warmStretched(device, texture, src, dst, mode);
                    return true;
                }
                if (StretchedPicture* scaled = preScaled(device, texture, src, dst, mode)) {
                    // The whole pixels SDL's software renderer takes from the rectangle.
                    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y),
                                      static_cast<int>(dst.w), static_cast<int>(dst.h)};
                    const bool drawn = drawStretched(
                        *scaled, scaled != oneDraw_.get() && scaled != drawnOnce_.get(), at, mode,
                        mod);
                    if (scaled == drawnOnce_.get())
                        release(*drawnOnce_);  // SDL carries out its drawing first
                    if (drawn)
                        return true;
                }
            }
            if (warming_)
                return true;
            SDL_SetTextureColorMod(device, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(device, c.a);
            // SDL copies whole pixels: one for one when the truncated sizes are the picture's.
            const bool oneForOne = degrees == 0 && !mirror && static_cast<int>(dst.w) == src.w &&
                                   static_cast<int>(dst.h) == src.h;
            if (!oneForOne ||
                !copyOnSurface(device, src, {static_cast<int>(dst.x), static_cast<int>(dst.y)}))
                SDL_RenderCopyExF(renderer_, device, &src, &dst, degrees, nullptr,
                                  mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            SDL_SetTextureColorMod(device, 255, 255, 255);
            SDL_SetTextureAlphaMod(device, 255);
            return true;
        }
    }
    return false;
}

bool SdlRenderer::surfaceClip(SDL_Rect& clip) const {
    if (!surface_ || SDL_GetRenderTarget(renderer_))
        return false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    // No colour drawn depends on the screen's alpha: on RGB888 (a window's surface), whose fourth
    // byte is padding, the colours are SDL's as on ARGB8888.
    const Uint32 format = surface_->format->format;
    if ((format != kDeviceFormat && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(surface_) ||
        surface_->w != outW || surface_->h != outH || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != outW || viewport.h != outH || sx != 1.0f || sy != 1.0f || logicalW != 0 ||
        logicalH != 0) {
        return false;
    }
    clip = {0, 0, outW, outH};
    if (SDL_RenderIsClipEnabled(renderer_))
        SDL_RenderGetClipRect(renderer_, &clip);
    return true;
}

bool SdlRenderer::copyOnSurface(SDL_Texture* picture, const SDL_Rect& from, SDL_Point to) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
    Uint32 format = 0;
    int width = 0, height = 0;
    if (!surface_ || SDL_GetTextureBlendMode(picture, &mode) != 0 ||
        SDL_GetTextureColorMod(picture, &mod.r, &mod.g, &mod.b) != 0 ||
        SDL_GetTextureAlphaMod(picture, &mod.a) != 0 ||
        SDL_QueryTexture(picture, &format, nullptr, &width, &height) != 0 ||
        format != kDeviceFormat) {
        return false;
    }
    // A software renderer's texture locks onto its own pixels: nothing is copied.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0)
        return false;
    const bool drawn = copyOnSurface(
        {static_cast<const std::uint32_t*>(pixels), pitch, width, height}, from, to, mode, mod);
    SDL_UnlockTexture(picture);
    return drawn;
}

bool SdlRenderer::copyOnSurface(const SoftwareTriangles::Pixels& picture, const SDL_Rect& from,
                                SDL_Point to, SDL_BlendMode mode, SDL_Color mod) {
    SDL_Rect clip;
    if (!surfaceClip(clip) || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) ||
        SDL_RenderFlush(renderer_) != 0) {
        return false;
    }
    const SoftwareTriangles::Target target{static_cast<std::uint32_t*>(surface_->pixels),
                                           surface_->pitch, surface_->w, surface_->h, clip};
    const bool drawn =
        SoftwareTriangles::copy(target, picture, from, to,
                                mode == SDL_BLENDMODE_NONE ? SoftwareTriangles::Blend::None
                                                           : SoftwareTriangles::Blend::Blend,
                                mod);
    // Our own copy clips exactly: a redrawn area need not grow to take all of it.
    drewOnSurface_ = drewOnSurface_ || drawn;
    return drawn;
}

bool SdlRenderer::drawStretched(StretchedPicture& picture, bool kept, const SDL_Rect& at,
                                SDL_BlendMode mode, SDL_Color mod) {
    const SDL_Rect part{0, 0, at.w, at.h};
    if (picture.pixels &&
        copyOnSurface({picture.pixels.get(), picture.width * 4, picture.width, picture.height},
                      part, {at.x, at.y}, mode, mod)) {
        return true;
    }
    // Pixels our copy cannot draw (SDL's blending differs on this processor, or the surface is
    // not drawn into just now) go to SDL in a texture of the part drawn (a reused picture may be
    // larger, and its other pixels unset): a kept copy, which is all of its picture, stays in it.
    SDL_Texture* shown = picture.texture;
    if (picture.pixels) {
        shown =
            SDL_CreateTexture(renderer_, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING, at.w, at.h);
        if (!shown ||
            SDL_UpdateTexture(shown, nullptr, picture.pixels.get(), picture.width * 4) != 0) {
            if (shown)
                SDL_DestroyTexture(shown);
            return false;
        }
    }
    SDL_SetTextureBlendMode(shown, mode);
    SDL_SetTextureColorMod(shown, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(shown, mod.a);
    if (!copyOnSurface(shown, part, {at.x, at.y}))
        SDL_RenderCopy(renderer_, shown, &part, &at);
    if (shown == picture.texture)
        return true;
    if (kept) {
        picture.pixels.reset();
        picture.texture = shown;
    } else {
        SDL_DestroyTexture(shown);  // SDL carries out its drawing first
    }
    return true;
}

bool SdlRenderer::drawOnSurface(const Texture* texture, SDL_BlendMode mode, const int* indices,
                                int indexCount) {
    SDL_Rect clip;
    if (!surfaceClip(clip))
        return false;
    SoftwareTriangles::Blend how = SoftwareTriangles::Blend::Blend;
    switch (mode) {
        case SDL_BLENDMODE_NONE:
            how = SoftwareTriangles::Blend::None;
            break;
        case SDL_BLENDMODE_BLEND:
            break;
        case SDL_BLENDMODE_ADD:
            how = SoftwareTriangles::Blend::Add;
            break;
        default:
            return false;
    }
    // What SDL has queued lands first, so the order of the drawing stays.
    if (SDL_RenderFlush(renderer_) != 0)
        return false;
    const SoftwareTriangles::Target target{static_cast<std::uint32_t*>(surface_->pixels),
                                           surface_->pitch, surface_->w, surface_->h, clip};
    const int vertexCount = static_cast<int>(scratch_.size());
    if (!texture) {
        return triangles_.fill(target, scratch_.data(), vertexCount,
                               indexCount > 0 ? indices : nullptr, std::max(indexCount, 0), how);
    }
    // The texels are the device copy's own (the texture's RGBA may be freed): a software
    // renderer's texture locks onto its pixels.
    auto* copy = static_cast<SdlTextureCopy*>(texture->deviceCopy(id_));
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy || !copy->texture || SDL_LockTexture(copy->texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const SoftwareTriangles::Picture picture{static_cast<const std::uint32_t*>(pixels), pitch,
                                             texture->pixelWidth(), texture->pixelHeight()};
    const bool drawn =
        triangles_.draw(target, picture, scratch_.data(), vertexCount,
                        indexCount > 0 ? indices : nullptr, std::max(indexCount, 0), how);
    SDL_UnlockTexture(copy->texture);
    return drawn;
}

StretchedPicture* SdlRenderer::preScaled(SDL_Texture* device, const Texture& texture,
                                         const SDL_Rect& source, const SDL_FRect& dst,
                                         SDL_BlendMode mode) {
    if (!software_)
        return nullptr;
    // SDL's software renderer takes whole pixels of the rectangle, as here. It stretches a copy
    // into a picture of the rectangle's size first and then copies that one pixel for pixel,
    // with the copy's blending and colour, when the copy reaches past the screen's edge, or
    // when it is smooth, blended or tinted and inside the clipping rectangle (an unblended one
    // it stretches straight onto the screen, which gives the same pixels). The same stretched
    // picture, kept, gives the same frame. Other stretched copies are left to SDL. Stretched
    // pictures our copy will draw (unblended or blended onto the surface) are held in memory.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const ScaledKey key{source, static_cast<int>(dst.w), static_cast<int>(dst.h),
                        texture.isSmooth()};
    if (key.width <= 0 || key.height <= 0 || (key.width == source.w && key.height == source.h))
        return nullptr;
    const bool pastTheEdge =
        x < 0 || y < 0 || x + key.width > outputWidth_ || y + key.height > outputHeight_;
    const bool insideTheClip = x >= clip_.x && y >= clip_.y && x + key.width <= clip_.x + clip_.w &&
                               y + key.height <= clip_.y + clip_.h;
    if (!pastTheEdge && !(key.smooth && insideTheClip))
        return nullptr;
    auto* copy = static_cast<SdlTextureCopy*>(texture.deviceCopy(id_));
    if (!copy || copy->texture != device)
        return nullptr;
    StretchedCopies& all = *stretched_;
    for (SdlTextureCopy::Scaled& s : copy->scaled) {
        if (s.key == key) {
            if (warming_) {
                if (s.drawnIn != all.frame)
                    all.spared.emplace_back(copy, identity(s.picture), s.drawnIn);
                s.drawnIn = all.frame;
                return &s.picture;
            }
            s.drawnIn = all.frame;
            s.tentative = s.tentative && s.warmed;
            s.warmed = false;
            return &s.picture;
        }
    }
    SDL_Rect clip;
    const bool inMemory =
        surfaceClip(clip) && (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND);
    // A size drawn for the first time is stretched for that draw only: a scale animation's
    // sizes, each drawn once, are never kept. A size drawn again is. A picture too large for the
    // reused one (a background, a board) is kept from the first draw of the first size it is
    // stretched to, for the next frame only unless drawn there again, and only where it makes
    // room without forgetting a copy drawn in this frame or the last: it would otherwise be
    // stretched anew in the next frame. A second size of it is a scale animation's.
    const std::size_t bytes = static_cast<std::size_t>(key.width) * key.height * 4;
    const bool tentative = bytes > all.budget / kScratchShare && copy->nextDrawnOnce == 0;
    const bool drawnBefore =
        std::find(copy->drawnOnce.begin(), copy->drawnOnce.end(), key) != copy->drawnOnce.end();
    if (!drawnBefore)
        copy->drawnOnce[copy->nextDrawnOnce++ % copy->drawnOnce.size()] = key;
    if (!drawnBefore && !tentative)
        return stretchedOnce(device, texture, source, key.width, key.height, inMemory);
    // Copies drawn in this frame are not freed for it: they would be made again next frame,
    // freeing others in turn. Without room it is stretched for this draw only.
    std::size_t inUse = 0;
    for (const SdlTextureCopy* holder : all.holders) {
        for (const SdlTextureCopy::Scaled& s : holder->scaled)
            inUse += s.drawnIn == all.frame ? s.bytes : 0;
    }
    if (inUse + bytes > all.budget)
        return stretchedOnce(device, texture, source, key.width, key.height, inMemory);
    while (all.bytes + bytes > all.budget) {
        SdlTextureCopy* oldestHolder = nullptr;
        std::size_t oldest = 0;
        for (SdlTextureCopy* holder : all.holders) {
            for (std::size_t i = 0; i < holder->scaled.size(); ++i) {
                if (!oldestHolder ||
                    holder->scaled[i].drawnIn < oldestHolder->scaled[oldest].drawnIn) {
                    oldestHolder = holder;
                    oldest = i;
                }
            }
        }
        if (!oldestHolder)
            break;
        // Warming stands for the frame that replaces the running scene: what that scene drew
        // last is no longer spared.
        if (tentative && oldestHolder->scaled[oldest].drawnIn + (warming_ ? 0 : 1) >= all.frame)
            return stretchedOnce(device, texture, source, key.width, key.height, inMemory);
        oldestHolder->forget(oldest);
    }

    StretchedPicture made = newPicture(renderer_, inMemory, key.width, key.height);
    if (!stretch(device, texture, source, made, key.width, key.height)) {
        release(made);
        return nullptr;
    }
    copy->scaled.push_back({key, std::move(made), bytes, all.frame, tentative});
    ++all.made;
    all.bytes += bytes;
    all.holders.insert(copy);
    return &copy->scaled.back().picture;
}

bool SdlRenderer::stretch(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                          StretchedPicture& into, int width, int height) {
    // Stretched from the device copy, in its format, as SDL would stretch it. Locking a texture
    // SDL still has queued drawing from first carries that drawing out.
    if (!into.pixels && !into.texture)
        return false;
    const SDL_Rect part{0, 0, width, height};
    SDL_Surface* target = nullptr;
    if (into.texture) {
        if (SDL_LockTextureToSurface(into.texture, &part, &target) != 0)
            return false;
    } else {
        // Wraps the memory: SDL's stretches write into it as into any surface.
        target = SDL_CreateRGBSurfaceWithFormatFrom(into.pixels.get(), width, height, 32,
                                                    into.width * 4, kDeviceFormat);
        if (!target)
            return false;
    }
    SDL_Surface* picture = nullptr;
    int stretched = -1;
    if (SDL_LockTextureToSurface(device, nullptr, &picture) == 0) {
        SDL_Rect from = source;
        const bool ours =
            texture.isSmooth() && picture->format->format == kDeviceFormat &&
            target->format->format == kDeviceFormat &&
            linear_stretch::stretch({static_cast<const std::uint32_t*>(picture->pixels),
                                     picture->pitch, picture->w, picture->h},
                                    from.x, from.y, from.w, from.h,
                                    static_cast<std::uint32_t*>(target->pixels), target->pitch,
                                    width, height);
        stretched = ours                 ? 0
                    : texture.isSmooth() ? SDL_SoftStretchLinear(picture, &from, target, nullptr)
                                         : SDL_SoftStretch(picture, &from, target, nullptr);
        SDL_UnlockTexture(device);
    }
    if (into.texture)
        SDL_UnlockTexture(into.texture);
    else
        SDL_FreeSurface(target);
    return stretched == 0;
}

StretchedPicture* SdlRenderer::stretchedOnce(SDL_Texture* device, const Texture& texture,
                                             const SDL_Rect& source, int width, int height,
                                             bool inMemory) {
    // The draw itself stretches what it does not keep.
    if (warming_)
        return nullptr;
    // A larger picture is stretched into one of its own for this draw, as SDL would, and freed
    // once drawn (drawnOnce_).
    if (static_cast<std::size_t>(width) * height * 4 > stretched_->budget / kScratchShare) {
        *drawnOnce_ = newPicture(renderer_, inMemory, width, height);
        if (stretch(device, texture, source, *drawnOnce_, width, height))
            return drawnOnce_.get();
        release(*drawnOnce_);
        return nullptr;
    }
    // One reused picture of each kind, grown to the largest size asked of it: the memory by
    // its area (its rows are as wide as the picture stretched into it now, so a wide banner and
    // a tall panel share room for the larger of the two), the texture by width and height.
    if (inMemory) {
        const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (!oneDraw_->pixels || oneDraw_->capacity < area) {
            release(*oneDraw_);
            *oneDraw_ = newPicture(renderer_, true, width, height);
        }
        oneDraw_->width = width;
        oneDraw_->height = height;
        return stretch(device, texture, source, *oneDraw_, width, height) ? oneDraw_.get()
                                                                          : nullptr;
    }
    StretchedPicture& reused = *oneDrawTexture_;
    if (reused.width < width || reused.height < height || !reused.texture) {
        const int w = std::max(reused.width, width), h = std::max(reused.height, height);
        release(reused);
        reused = newPicture(renderer_, false, w, h);
    }
    return stretch(device, texture, source, reused, width, height) ? &reused : nullptr;
}

void SdlRenderer::beginWarm() {
    warming_ = renderer_ != nullptr;
    warmedCopies_ = warmedStretches_ = 0;
    callsBeforeWarm_ = drawCalls_;
    // The pass stands for the next frame: its copies are made in it, and what that frame's start
    // forgets makes room now.
    if (warming_) {
        ++stretched_->frame;
        forgetNotKept(*stretched_);
    }
}

bool SdlRenderer::endWarm() {
    if (!warming_)
        return false;
    warming_ = false;
    for (const auto& [copy, picture, drawnIn] : stretched_->spared) {
        for (SdlTextureCopy::Scaled& s : copy->scaled) {
            if (identity(s.picture) == picture && !s.warmed)
                s.drawnIn = drawnIn;
        }
    }
    stretched_->spared.clear();
    --stretched_->frame;
    drawCalls_ = callsBeforeWarm_;
    return warmedCopies_ > 0 || warmedStretches_ > 0;
}

bool SdlRenderer::warmRoom(std::size_t made, std::size_t pixels) const {
    return made == 0 || made + pixels <= static_cast<std::size_t>(outputWidth_) * outputHeight_;
}

void SdlRenderer::warmStretched(SDL_Texture* device, const Texture& texture, const SDL_Rect& source,
                                const SDL_FRect& dst, SDL_BlendMode mode) {
    auto* copy = static_cast<SdlTextureCopy*>(texture.deviceCopy(id_));
    const std::size_t pixels = static_cast<std::size_t>(std::max(static_cast<int>(dst.w), 0)) *
                               static_cast<std::size_t>(std::max(static_cast<int>(dst.h), 0));
    if (!copy || !warmRoom(warmedStretches_, pixels))
        return;
    const auto drawnOnce = copy->drawnOnce;
    const std::size_t next = copy->nextDrawnOnce;
    const std::uint64_t made = stretched_->made;
    preScaled(device, texture, source, dst, mode);
    if (stretched_->made > made) {
        copy->scaled.back().warmed = true;
        warmedStretches_ += pixels;
        return;
    }
    copy->drawnOnce = drawnOnce;
    copy->nextDrawnOnce = next;
}

void SdlRenderer::makeReady(const Texture& texture) {
    // Inside a frame a copy is made by the draw that needs it; without SDL's renderer no draw
    // makes one (and a failed copy would take the picture's one place for a device copy).
    if (renderer_ && !recording_ && !warming_)
        deviceTexture(texture);
}

SDL_Texture* SdlRenderer::deviceTexture(const Texture& texture) {
    auto* copy = static_cast<SdlTextureCopy*>(texture.deviceCopy(id_));
    if (!copy) {
        SDL_Texture* made = nullptr;
        if (texture.pixelWidth() > 0 && texture.pixelHeight() > 0) {
            made = SDL_CreateTexture(renderer_, kDeviceFormat, SDL_TEXTUREACCESS_STREAMING,
                                     texture.pixelWidth(), texture.pixelHeight());
            if (made && !fillDeviceTexture(made, texture)) {
                SDL_DestroyTexture(made);
                made = nullptr;
            }
        }
        if (!made) {
            logOnce(LogLevel::Warning, "sdl-renderer:texture:" + std::to_string(texture.id()),
                    "a " + std::to_string(texture.pixelWidth()) + "x" +
                        std::to_string(texture.pixelHeight()) +
                        " texture cannot be copied to the renderer (" + SDL_GetError() +
                        "); it is not drawn");
        }
        auto fresh = std::make_unique<SdlTextureCopy>(made, alive_, stretched_);
        fresh->smooth = !texture.isSmooth();  // forces the scale mode below
        fresh->readable = made && software_;
        copy = fresh.get();
        texture.setDeviceCopy(id_, std::move(fresh));
        if (copy->readable)
            texture.releasePixels(id_);
    }
    if (copy->texture && copy->smooth != texture.isSmooth()) {
        SDL_SetTextureScaleMode(copy->texture,
                                texture.isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        copy->smooth = texture.isSmooth();
    }
    return copy->texture;
}

Image SdlRenderer::readPixels() const {
    Image image;
    if (!renderer_)
        return image;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return image;
    PixelBytes rgba(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        logOnce(LogLevel::Warning, "sdl-renderer:read",
                std::string("cannot read the picture back from the renderer: ") + SDL_GetError());
        return image;
    }
    image.width = w;
    image.height = h;
    image.rgba = std::move(rgba);
    return image;
}

}  // namespace engine
