// Frame cost on the 1280x720 software surface: an empty frame beside a table-sized
// scene (200 sprites, turned and scaled, 40 labels, 4 clipping nodes), the same with
// upright sprites, and the scene's queue built but not drawn (the node walk alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"

namespace {

using namespace engine;

Texture2D* cardTexture() {
  // Four bytes a pixel: 48 * 64 * 4 = 12288. The blue value varies from 0 to 196 and alpha is
  // full.
  std::vector<uint8_t> rgba(48 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 240; rgba[i + 1] = 230; rgba[i + 2] = static_cast<uint8_t>(i % 200); rgba[i + 3] = 255;
  }
  return Texture2D::createFromPixels(48, 64, std::move(rgba));
}

// Spreads the sprites evenly over four clipping areas, 50 to each, and puts the labels directly on
// the scene, outside any clipping.
void buildTable(Scene* scene, bool turned) {
  Texture2D* card = cardTexture();
  std::vector<Node*> parents;
  for (int c = 0; c < 4; ++c) {
    ClippingNode* clipper = ClippingNode::create();
    Node* stencil = Node::create();
    stencil->setContentSize(Size(600, 320));
    clipper->setStencil(stencil);
    // Gives a two by two grid: c = 3 lands at (660, 380).
    clipper->setPosition((c % 2) * 640.0f + 20, (c / 2) * 360.0f + 20);
    scene->addChild(clipper);
    parents.push_back(clipper);
  }
  for (int i = 0; i < 200; ++i) {
    Sprite* sprite = Sprite::createWithTexture(card);
    // Positions are relative to the clipping node: 20 columns by 10 rows, x from 30 to 600 and y
    // from 40 to 310, so cards at the rim of the 600 by 320 area get cut.
    sprite->setPosition(30.0f + (i % 20) * 30, 40.0f + (i / 20) * 30);
    // i = 7 gives 270 + 15 = 285 degrees, i = 4 gives 0. A turned table therefore still holds some
    // upright cards.
    if (turned) sprite->setRotation((i % 4) * 90.0f + (i % 7 == 0 ? 15.0f : 0.0f));
    sprite->setScale(0.6f + (i % 3) * 0.2f);
    parents[i % 4]->addChild(sprite);
  }
  for (int i = 0; i < 40; ++i) {
    // The number makes each label's text different, so no two labels show the same string.
    Label* label = Label::createWithSystemFont("玩家" + std::to_string(i) + " 得分 " + std::to_string(i * 37),
                                               "Helvetica", 22);
    label->setPosition(100.0f + (i % 8) * 140, 60.0f + (i / 8) * 130);
    scene->addChild(label);
  }
}

struct Fixture {
  enum Content { Empty, Table, UprightTable };
  explicit Fixture(Content content) {
    Director::resetForTests();
    renderer = std::make_unique<Renderer>(std::make_unique<SdlOffscreenBackend>(1280, 720));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    if (content != Empty) buildTable(scene, content == Table);
    // One step and one frame run here, so that first-time work stays out of the timed loops.
    Director::getInstance()->step(1.0f / 60);
    renderer->drawFrame();  // first frame: uploads and rasterising
  }
  ~Fixture() {
    // Released by hand because members are destroyed only after this body, which would be after
    // the Director's reset.
    renderer.reset();
    Director::resetForTests();
  }
  std::unique_ptr<Renderer> renderer;
};

// The fixed cost of a frame; subtract it from the table frames to get the cost of their content.
void BM_EmptyFrame(benchmark::State& state) {
  Fixture f(Fixture::Empty);
  for (auto _ : state) f.renderer->drawFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_TableFrame(benchmark::State& state) {
  Fixture f(Fixture::Table);
  for (auto _ : state) f.renderer->drawFrame();
  // Taken after the loop, so it describes the last frame drawn.
  state.counters["commands"] = static_cast<double>(f.renderer->lastQueue().size());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// The same without turned sprites: every quad goes through the rectangle copy.
void BM_UprightTableFrame(benchmark::State& state) {
  Fixture f(Fixture::UprightTable);
  for (auto _ : state) f.renderer->drawFrame();
}
BENCHMARK(BM_UprightTableFrame)->Unit(benchmark::kMillisecond);

// Its difference from BM_TableFrame is roughly the time spent on drawing the queue.
void BM_TableQueueOnly(benchmark::State& state) {
  Fixture f(Fixture::Table);
  RenderQueue queue;
  for (auto _ : state) {
    Director::getInstance()->drawScene(queue);
    benchmark::DoNotOptimize(queue.size());
  }
}
BENCHMARK(BM_TableQueueOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
