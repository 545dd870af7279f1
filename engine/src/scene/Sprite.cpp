/*
 * Shows a rectangle of a texture as a scene node. The factories that take a file, texture, frame
 * name or frame all lead to the setSpriteFrame() overload that stores frame_ and sizes the node
 * from it. draw() then turns frame_ and the node's size, colour and flips into one textured quad.
 * A null frame_ is allowed and draws nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Returns null for an unknown name; callers pass it on, which leaves a blank sprite.
RefPtr<SpriteFrame> namedFrame(const std::string& frameName) {
    RefPtr<SpriteFrame> frame = FrameCatalog::instance().frame(frameName);
    if (!frame) {
        logOnce(LogLevel::Warning, "frame:" + frameName,
                "sprite frame \"" + frameName +
                    "\" is not in the sprite frame cache (add its sheet first); the sprite "
                    "shows nothing");
    }
    return frame;
}

}  // namespace

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::instance().load(fileName));
}

RefPtr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    return createWithSpriteFrame(namedFrame(frameName));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    auto sprite = makeRef<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    auto sprite = makeRef<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(namedFrame(frameName));
}

// A null frame clears the picture but leaves the content size as it was.
void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    if (frame_)
        setContentSize(frame_->contentSize(Runtime::instance().getContentScaleFactor()));
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    setSpriteFrame(SpriteFrame::create(texture));
}

// The rectangle is measured on the whole texture, not within the frame shown now, so repeated
// calls do not nest.
void Sprite::setTextureRect(const Rect& pixelRect) {
    if (!frame_)
        return;
    RefPtr<SpriteFrame> part = SpriteFrame::create(frame_->texture(), pixelRect);
    if (!part) {
        logWarning(
            "Sprite::setTextureRect: the rectangle is empty or outside the texture; the "
            "picture is unchanged");
        return;
    }
    setSpriteFrame(std::move(part));
}

// Two separate frame objects match if they share texture and rectangle. A null argument matches
// only a sprite without a frame.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || !frame_)
        return frame == frame_.get();
    return frame->texture() == frame_->texture() && frame->pixelRect() == frame_->pixelRect();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!frame_ || opacity == 0)
        return;
    // With flipX_ and a width of 100, x = 30 lands at -30 + 100 = 70, so the picture turns over in
    // place.
    const Size size = getContentSize();
    // Mirroring inside the content rectangle: x -> width - x (and the same for y).
    const AffineTransform mirror{
        flipX_ ? -1.0f : 1.0f,   0, 0, flipY_ ? -1.0f : 1.0f, flipX_ ? size.width : 0,
        flipY_ ? size.height : 0};
    const Color3B tint = getColor();
    renderer.drawTexturedQuad(frame_->texture().get(), frame_->pixelRect(), size,
                              world.after(mirror), {tint.r, tint.g, tint.b, opacity}, blend_);
}

}  // namespace engine
