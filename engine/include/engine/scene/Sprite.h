#pragma once
// A node that shows a picture: a sprite frame (a texture and a rectangle of its pixels) stretched
// over its content size, tinted by the node's colour and faded by its displayed opacity.
//
// A sprite whose frame or texture cannot be found still exists: it shows nothing (the failure is
// logged once per name), so the game can place and move it as if it were there.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    // A sprite without a picture.
    static RefPtr<Sprite> create();
    // A picture file (a resource name) through TextureCache.
    static RefPtr<Sprite> create(const std::string& fileName);
    // A frame of FrameCatalog.
    static RefPtr<Sprite> createWithFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    // The whole texture.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);

    Sprite();
    const char* kindName() const override { return "sprite"; }

    // Each of these changes the picture, and the content size follows it. A null or missing
    // picture leaves the sprite empty and the content size as it was.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(RefPtr<SpriteFrame> frame);
    void setTexture(RefPtr<Texture> texture);
    // A part of the current texture, in its pixels (origin top-left).
    void setTextureRect(const Rect& pixelRect);

    // The current picture; null when the sprite is empty.
    const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    Texture* getTexture() const { return frame_ ? frame_->texture().get() : nullptr; }
    // True when `frame` is the current picture (the same texture and rectangle).
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Mirrors the picture inside the content rectangle; the node's transform is unchanged.
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
