// Fuzz entry for the layout reader (libFuzzer): any bytes give a tree or a refusal, never a
// crash, and a tree that is read can enter a scene and run its sequences.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogEcho(false);
        return true;
    }();
    (void)quiet;
    auto& rt = engine::Runtime::instance();
    rt.reset();
    engine::clearLogRecords();
    engine::LayoutReader reader;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::Node> root = reader.readText(text, "fuzz.ccbi", nullptr, {320, 480});
    if (root) {
        auto scene = engine::Scene::create();
        scene->addChild(root);
        rt.runWithScene(scene);
        for (const auto& name : reader.getTimelinePlayer()->sequenceNames()) {
            reader.getTimelinePlayer()->runSequence(name);
            rt.frame(1.0f / 60);
        }
        rt.frame(1.0f / 60);
    }
    rt.reset();
    return 0;
}
