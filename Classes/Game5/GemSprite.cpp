/*
 * Builds a ball's sprite from its type, draws random types and switches a ball between its plain
 * and selected look. Pictures are looked up by a frame name made from the type, and a missing
 * plain picture makes create() return null. The cell is only remembered here;
 * gemPointToBoardPosition gives the matching place on the board.
 */
#include "Game5/GemSprite.h"

#include <array>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"

using engine::RefPtr;

namespace {

constexpr std::array<int, kGemColours> kColourTable{0, 1, 2, 3, 4};

std::string frameName(int type, bool selected) {
    return "syms/" + std::to_string(type) + (selected ? "s" : "") + ".png";
}

RefPtr<engine::Action> wiggle() {
    using engine::RotateTo;
    using engine::Wait;
    const float t = GemSprite::kWiggleTurnTime;
    const float a = GemSprite::kWiggleAngle;
    // The turns go to absolute angles and end at 0, so repeats do not drift; one round takes 4 x
    // 0.2 = 0.8 s.
    RefPtr<engine::Action> forever = engine::RepeatForever::create(engine::Sequence::create(
        {RotateTo::create(t, a), Wait::create(0), RotateTo::create(t, 0), Wait::create(0),
         RotateTo::create(t, -a), Wait::create(0), RotateTo::create(t, 0)}));
    forever->setTag(GemSprite::kWiggleTag);
    return forever;
}

}  // namespace

engine::Vec2 gemPointToBoardPosition(GemPoint p) {
    // The half cell moves from corner to centre: cell (2, 0) gives (80, 16).
    return {(p.x + 0.5f) * kLinesCellSize, (p.y + 0.5f) * kLinesCellSize};
}

RefPtr<GemSprite> GemSprite::create(int type) {
    auto gem = engine::makeRef<GemSprite>();
    if (!gem->init(type))
        return nullptr;
    return gem;
}

bool GemSprite::hasPicture(int type) {
    return engine::FrameCatalog::instance().frame(frameName(type, false)) != nullptr;
}

bool GemSprite::init(int type) {
    RefPtr<engine::SpriteFrame> frame =
        engine::FrameCatalog::instance().frame(frameName(type, false));
    // Leaving before any member is set keeps type_ at kNoGem.
    if (!frame)
        return false;
    setSpriteFrame(frame);
    type_ = type;
    return true;
}

int GemSprite::randomType() {
    const std::uint32_t r = engine::sys::arc4random() % 100;
    if (r == 99)
        return kGemClearsColour;
    if (r >= 96)
        return kGemAnyColour;
    return kColourTable[engine::sys::arc4random() % kGemColours];
}

void GemSprite::setGemPoint(GemPoint p) {
    x_ = p.x;
    y_ = p.y;
}

void GemSprite::selected(bool on) {
    // Without this check a second select would start another wiggle on top of the first.
    if (on == selected_)
        return;
    selected_ = on;
    auto& frames = engine::FrameCatalog::instance();
    if (RefPtr<engine::SpriteFrame> picture = frames.frame(frameName(type_, on)))
        setSpriteFrame(picture);
    if (on) {
        runAction(wiggle());
    } else {
        stopActionByTag(kWiggleTag);
        // The stopped wiggle can leave the ball at any angle up to 20 degrees either way.
        setRotation(0);
    }
}
