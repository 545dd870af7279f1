/*
 * Makes frames that are a pixel rectangle of a texture, either given and checked against its
 * bounds or covering all of it; without a texture there is no frame.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, const Rect& r) {
    if (!texture)
        return nullptr;
    const float tw = static_cast<float>(texture->pixelWidth());
    const float th = static_cast<float>(texture->pixelHeight());
    // Written as a negated test so that a NaN size is refused too; x 40 with width 30 ends at 70
    // and is refused on a texture 64 wide.
    if (!(r.size.width > 0 && r.size.height > 0 && r.minX() >= 0 && r.minY() >= 0 &&
          r.maxX() <= tw && r.maxY() <= th)) {
        return nullptr;
    }
    return makeRef<SpriteFrame>(std::move(texture), r);
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture) {
    if (!texture)
        return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->pixelWidth()),
                     static_cast<float>(texture->pixelHeight()));
    return makeRef<SpriteFrame>(std::move(texture), whole);
}

Size SpriteFrame::contentSize(float contentScale) const {
    const float scale = contentScale > 0 ? contentScale : 1.0f;
    return {rect_.size.width / scale, rect_.size.height / scale};
}

}  // namespace engine
