#pragma once
// Shared pieces of the label tests: a renderer that records what it is asked to draw, and a
// fixture that points the resources at tests/data/label with a content scale of 2.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace label_test {

inline const std::string kLabelData = TEST_DATA_DIR "/label";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class RecordingRenderer : public engine::Renderer {
  public:
    struct Call {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount,
                       engine::BlendMode) override {
        ++drawCalls_;
        calls.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
    }
    std::vector<Call> calls;
};

class LabelFixture : public testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        engine::clearLogRecords();
        engine::Resources::instance().reset();
        engine::Resources::instance().setRoots({kLabelData});
        engine::Runtime::instance().setContentScaleFactor(2);
    }
    void TearDown() override {
        engine::Runtime::instance().reset();
        engine::Resources::instance().reset();
        engine::TextureCache::instance().removeAll();
        engine::setLogEcho(true);
    }
    static int logLinesWith(const std::string& part) {
        int n = 0;
        for (const auto& record : engine::logRecords()) {
            n += record.text.find(part) != std::string::npos;
        }
        return n;
    }
};

// Saves coverage rows (`alpha`, width * height bytes, rows from the top) as a picture for a
// person to look at, in the build folder's test-output/label/. White text on transparent shows
// as nothing in most viewers: it is drawn black on white.
inline void saveAlphaForReview(int width, int height, const std::vector<std::uint8_t>& alpha,
                               const std::string& name) {
    std::filesystem::create_directories(TEST_OUTPUT_DIR "/label");
    engine::Image image{width, height, engine::PixelBytes(alpha.size() * 4, 255)};
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        image.rgba[i * 4] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] =
            static_cast<std::uint8_t>(255 - alpha[i]);
    }
    engine::savePng(image, TEST_OUTPUT_DIR "/label/" + name);
}

inline void saveForReview(const engine::Texture* texture, const std::string& name) {
    if (!texture)
        return;
    std::vector<std::uint8_t> alpha;
    for (std::size_t i = 3; i < texture->pixels().size(); i += 4)
        alpha.push_back(texture->pixels()[i]);
    saveAlphaForReview(texture->pixelWidth(), texture->pixelHeight(), alpha, name);
}

}  // namespace label_test
