// Stepping a scene of 1,000 nodes, each with a running action, without drawing.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

static void BM_Step1000NodesWithActions(benchmark::State& state) {
    auto& rt = Runtime::instance();
    rt.reset();
    auto scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        auto node = Node::create();
        // Rows of 32 nodes, 10 units apart: node 33 starts at (10, 10).
        node->setPosition(static_cast<float>(i % 32) * 10, static_cast<float>(i / 32) * 10);
        // Half a second out and half a second back, so nodes stay near their places however many
        // iterations run.
        auto wobble =
            Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0})});
        node->runAction(RepeatForever::create(wobble));
        node->runAction(RepeatForever::create(RotateBy::create(1.0, 90)));
        scene->addChild(node.get());
    }
    rt.runWithScene(scene);
    // Enters the scene before timing starts, so the loop measures only steady frames.
    rt.frame(1.0f / 60);
    for (auto _ : state) {
        rt.frame(1.0f / 60);
    }
    // Counts nodes, not actions: each node runs two.
    state.SetItemsProcessed(state.iterations() * 1000);
    rt.reset();
}
BENCHMARK(BM_Step1000NodesWithActions)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
