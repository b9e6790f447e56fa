// Test helper for the widget framework: a running scene, a fresh skin registry and
// callback lists, the recording audio back end with the default click on, and
// helpers that read skin and scene documents from text, step frames and tap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"

// Gives widget tests a clean world and short helpers to act on it. A test registers skins from
// text, builds a scene document or a single widget under root, then steps frames or taps and reads
// the result through the manager, the widget functions or the recorded audio calls. The director,
// the skin registry, the callback lists and the audio back end outlive a single test, so they are
// reset before and after each one.
class WidgetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    TimeManager::Instance()->attachToScheduler();
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move hands the back end to the audio engine, which owns
    // it from then on.
    audio = backend.get();
    engine::AudioEngine::setBackend(std::move(backend));
    SoundFun::Instance()->setMute(false);
    SoundFun::Instance()->setPlayButton(true);
    manager = WidgetManager::Instance();
    manager->clearWidgetSkin();
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    WidgetScenceXMLparse::setTest(true);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    root = engine::Node::create();
    scene->addChild(root);
    step();
  }
  void TearDown() override {
    // Callbacks can point at the fixture object, which dies after the test, so no entry may stay
    // in these static lists.
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    manager->clearWidgetSkin();
    engine::Director::resetForTests();
    // This releases the recording back end, so audio must not be used after it.
    engine::AudioEngine::setBackend(nullptr);
  }

  bool skin(const std::string& xml) { return WidgetSkinXMLparse(xml.data(), xml.size()).ok(); }
  // Without a node the widgets are built under root, where find looks for them.
  bool build(const std::string& xml, engine::Node* node = nullptr) {
    return WidgetScenceXMLparse(xml.data(), xml.size(), node ? node : root).ok();
  }
  engine::Node* find(const std::string& path) { return WidgetFun::getChildWidget(root, path); }

  void step(float dt = 1.0f / 60) { engine::Director::getInstance()->step(dt); }
  void steps(int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) step(dt);
  }
  engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
  void tap(engine::Vec2 p) {
    dispatcher()->dispatchTouchBegan(0, p);
    dispatcher()->dispatchTouchEnded(0, p);
  }
  // Counts the playEffect calls whose first argument equals the given file name exactly; other
  // audio calls are skipped.
  int effects(const std::string& file) {
    int n = 0;
    for (const auto& call : audio->calls()) {
      if (call.name == "playEffect" && !call.args.empty() && call.args[0] == file) ++n;
    }
    return n;
  }

  engine::RecordingAudioBackend* audio = nullptr;
  WidgetManager* manager = nullptr;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;
};
