// Cost of finding and hit-testing hats among 200 placed on a layer, as the dress-up does: a
// look-up by tag with the children in order, the same right after a hat was re-layered, the
// boxes of all of them, and picking the topmost hat under a point.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Node.h"

namespace {

constexpr int kFirstTag = 1000;

// Hats of 80 x 60 spread over the screen, turned and scaled, on a few layers.
std::unique_ptr<eng::Node> hats(int count) {
    auto root = std::make_unique<eng::Node>();
    for (int i = 0; i < count; ++i) {
        auto hat = std::make_unique<eng::Node>();
        hat->setContentSize({80, 60});
        hat->setPosition(float(40 + (i * 37) % 944), float(40 + (i * 53) % 688));
        hat->setRotation(float((i * 29) % 360));
        hat->setScale(0.5f + float(i % 5) * 0.25f);
        hat->setTag(kFirstTag + i);
        root->addChild(std::move(hat), i % 3);
    }
    root->children();
    return root;
}

void BM_ChildByTag(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto root = hats(count);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(root->childByTag(kFirstTag + i));
        i = (i + 7) % count;
    }
}
BENCHMARK(BM_ChildByTag)->Arg(200);

// A hat brought to the front, then another one looked up.
void BM_RelayerThenChildByTag(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto root = hats(count);
    int i = 0;
    for (auto _ : state) {
        root->reorderChild(root->children()[size_t(i)], 2);
        benchmark::DoNotOptimize(root->childByTag(kFirstTag + (i * 13) % count));
        i = (i + 7) % count;
    }
}
BENCHMARK(BM_RelayerThenChildByTag)->Arg(200);

void BM_BoundingBoxOfEveryHat(benchmark::State& state) {
    const auto root = hats(int(state.range(0)));
    for (auto _ : state) {
        float area = 0;
        for (const eng::Node* hat : root->children()) area += hat->boundingBox().size.width;
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_BoundingBoxOfEveryHat)->Arg(200);

// The hat placed last (drawn on top) whose box holds the point.
void BM_TopmostHatUnderAPoint(benchmark::State& state) {
    const auto root = hats(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const eng::Vec2 p{float((i * 61) % 1024), float((i * 43) % 768)};
        const eng::Node* found = nullptr;
        const auto& kids = root->children();
        for (auto it = kids.rbegin(); it != kids.rend() && !found; ++it)
            if ((*it)->boundingBox().containsPoint(p)) found = *it;
        benchmark::DoNotOptimize(found);
        ++i;
    }
}
BENCHMARK(BM_TopmostHatUnderAPoint)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
