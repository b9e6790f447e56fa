// Frame cost on the 1280x720 software surface, each beside a bare SDL frame (the SDL
// software renderer of a surface of the same size: clear and present, nothing else) timed in the
// same run, so every line reads "bare_us" and "x_bare" (this frame / the bare frame).
// Scenes: empty; a table-sized scene (200 sprites, turned and scaled, 40 labels, 4
// clipping nodes) drawn whole every frame (over the kept layer of unchanged commands, and
// command by command), unchanged, and with one card moving; the same drawn whole with
// upright sprites; and the scene's queue built but not drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
using Clock = std::chrono::steady_clock;

// Microseconds of one bare SDL frame (the back end's clear and present alone, a fresh
// surface): the best of a few batches.
double bareFrameMicros() {
  SdlOffscreenBackend backend(1280, 720);
  double best = 1e12;
  for (int batch = 0; batch < 5; ++batch) {
    auto start = Clock::now();
    const int frames = 50;
    for (int i = 0; i < frames; ++i) {
      backend.clear(Color4B(0, 0, 0, 255));
      backend.present();
    }
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames);
  }
  return best;
}

// Runs `frame` as the benchmark body and reports it beside the bare frame.
template <typename Frame>
void timeBesideBare(benchmark::State& state, Frame frame) {
  double bare = bareFrameMicros();
  auto start = Clock::now();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(1L, frames);
  state.counters["bare_us"] = bare;
  state.counters["frame_us"] = micros;
  state.counters["x_bare"] = micros / bare;
  state.counters["of_16.7ms"] = micros / 16667.0;
}

Texture2D* cardTexture() {
  // Four bytes a pixel: 48 * 64 * 4 = 12288. The blue value varies from 0 to 196 and alpha is
  // full.
  std::vector<uint8_t> rgba(48 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 240; rgba[i + 1] = 230; rgba[i + 2] = static_cast<uint8_t>(i % 200); rgba[i + 3] = 255;
  }
  return Texture2D::createFromPixels(48, 64, std::move(rgba));
}

std::vector<Sprite*> buildTable(Scene* scene, bool turned) {
  Texture2D* card = cardTexture();
  std::vector<Node*> parents;
  std::vector<Sprite*> sprites;
  for (int c = 0; c < 4; ++c) {
    ClippingNode* clipper = ClippingNode::create();
    Node* stencil = Node::create();
    stencil->setContentSize(Size(600, 320));
    clipper->setStencil(stencil);
    clipper->setPosition((c % 2) * 640.0f + 20, (c / 2) * 360.0f + 20);
    scene->addChild(clipper);
    parents.push_back(clipper);
  }
  for (int i = 0; i < 200; ++i) {
    Sprite* sprite = Sprite::createWithTexture(card);
    sprite->setPosition(30.0f + (i % 20) * 30, 40.0f + (i / 20) * 30);
    if (turned) sprite->setRotation((i % 4) * 90.0f + (i % 7 == 0 ? 15.0f : 0.0f));
    sprite->setScale(0.6f + (i % 3) * 0.2f);
    parents[i % 4]->addChild(sprite);
    sprites.push_back(sprite);
  }
  for (int i = 0; i < 40; ++i) {
    Label* label = Label::createWithSystemFont("玩家" + std::to_string(i) + " 得分 " + std::to_string(i * 37),
                                               "Helvetica", 22);
    label->setPosition(100.0f + (i % 8) * 140, 60.0f + (i / 8) * 130);
    scene->addChild(label);
  }
  return sprites;
}

struct Fixture {
  enum Content { Empty, Table, UprightTable };
  explicit Fixture(Content content) {
    Director::resetForTests();
    renderer = std::make_unique<Renderer>(std::make_unique<SdlOffscreenBackend>(1280, 720));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    if (content != Empty) sprites = buildTable(scene, content == Table);
    Director::getInstance()->step(1.0f / 60);
    renderer->drawFrame();  // first frame: uploads and rasterising
  }
  ~Fixture() {
    renderer.reset();
    Director::resetForTests();
  }
  // The whole frame drawn again, as when most of the screen changes.
  void wholeFrame() {
    renderer->invalidate();
    renderer->drawFrame();
  }
  std::unique_ptr<Renderer> renderer;
  std::vector<Sprite*> sprites;
};

void BM_EmptyFrame(benchmark::State& state) {
  Fixture f(Fixture::Empty);
  timeBesideBare(state, [&] { f.wholeFrame(); });
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Drawn whole over the kept layer of unchanged commands (here: all of them).
void BM_TableFrame(benchmark::State& state) {
  Fixture f(Fixture::Table);
  timeBesideBare(state, [&] { f.wholeFrame(); });
  state.counters["commands"] = static_cast<double>(f.renderer->lastQueue().size());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// Drawn whole command by command, as when everything changed.
void BM_TableFrameNoLayer(benchmark::State& state) {
  Fixture f(Fixture::Table);
  f.renderer->setLayersEnabled(false);
  timeBesideBare(state, [&] { f.wholeFrame(); });
}
BENCHMARK(BM_TableFrameNoLayer)->Unit(benchmark::kMillisecond);

// Nothing changes: the frame is compared and nothing is drawn.
void BM_TableFrameUnchanged(benchmark::State& state) {
  Fixture f(Fixture::Table);
  timeBesideBare(state, [&] { f.renderer->drawFrame(); });
}
BENCHMARK(BM_TableFrameUnchanged)->Unit(benchmark::kMillisecond);

// One card slides to and fro: its rectangle is redrawn.
void BM_TableFrameOneCardMoves(benchmark::State& state) {
  Fixture f(Fixture::Table);
  Sprite* card = f.sprites[57];
  Vec2 home = card->getPosition();
  int step = 0;
  timeBesideBare(state, [&] {
    card->setPosition(home.x + static_cast<float>(step++ % 40), home.y);
    f.renderer->drawFrame();
  });
}
BENCHMARK(BM_TableFrameOneCardMoves)->Unit(benchmark::kMillisecond);

// The same without turned sprites: every quad goes through the rectangle copy.
void BM_UprightTableFrame(benchmark::State& state) {
  Fixture f(Fixture::UprightTable);
  timeBesideBare(state, [&] { f.wholeFrame(); });
}
BENCHMARK(BM_UprightTableFrame)->Unit(benchmark::kMillisecond);

void BM_TableQueueOnly(benchmark::State& state) {
  Fixture f(Fixture::Table);
  RenderQueue queue;
  timeBesideBare(state, [&] {
    Director::getInstance()->drawScene(queue);
    benchmark::DoNotOptimize(queue.size());
  });
}
BENCHMARK(BM_TableQueueOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
