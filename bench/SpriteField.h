#pragma once
// The scene the drawing benchmarks draw: 500 sprites of a 64 x 64 pixel picture with soft
// translucent edges (like the game's cells), each with an opacity below 255, over a flat layer,
// spread over a 320 x 480 design.
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

inline engine::RefPtr<engine::Scene> spriteField(bool rotated) {
    using namespace engine;
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                 200, static_cast<std::uint8_t>(edge ? 128 : 255)});
        }
    }
    RefPtr<Texture> texture = Texture::createFromRGBA(64, 64, std::move(px));
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 30, 60, 255}));
    for (int i = 0; i < 500; ++i) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>((i * 37) % 320), static_cast<float>((i * 53) % 480));
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 127));
        if (rotated)
            sprite->setRotation(static_cast<float>(i % 80) + 5);
        scene->addChild(sprite);
    }
    return scene;
}
