#pragma once
// A named part of a texture: the texture (shared) and a rectangle of its pixels.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // `pixelRect` has its origin at the texture's top-left corner, y down. A null texture or a
    // rectangle outside the texture gives null.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, const Rect& pixelRect);
    // The whole texture; null for a null texture.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture);

    const RefPtr<Texture>& texture() const { return texture_; }
    const Rect& pixelRect() const { return rect_; }
    // The frame's size in design units: pixels divided by `contentScale` (pixels per unit; the
    // running scale, which the caller knows). A scale of zero or less counts as 1.
    Size contentSize(float contentScale) const;

    SpriteFrame(RefPtr<Texture> texture, const Rect& pixelRect)
        : texture_(std::move(texture)), rect_(pixelRect) {}

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
