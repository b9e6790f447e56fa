// Test helper for the popups and notices: a running scene with the shipped skin and
// value files, a fresh widget registry and callback lists, and the three layers built
// anew for each test above a plain root node (the screen below). Frames are stepped
// by the test.
#pragma once

#include <gtest/gtest.h>

#include "GameLib/Game/Game/EffectScence.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scene.h"

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    TimeManager::Instance()->attachToScheduler();
    engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudioBackend>());
    WidgetManager::Instance()->clearWidgetSkin();
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    WidgetScenceXMLparse::setTest(true);
    ScriptDataManager::clear();
    for (const char* file : {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                             "Script/KivScriptValueSame.xml"}) {
      ScriptXMLparse reader(file);
    }
    WidgetSkinXMLparse skins("Script/KivWidgetSkin.xml");
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    root = engine::Node::create();
    scene->addChild(root);
    pop = adopt(new PopScence());
    effect = adopt(new EffectScence());
    notice = adopt(new NoticeMsg());
    step();
  }
  void TearDown() override {
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
    engine::Director::resetForTests();
    WidgetManager::Instance()->clearWidgetSkin();
    engine::AudioEngine::setBackend(nullptr);
  }

  // Stacks a layer above the screen; the scene owns it from then on.
  template <class T>
  T* adopt(T* layer) {
    scene->addChild(layer);
    layer->release();
    return layer;
  }

  void step(float dt = 1.0f / 60) { engine::Director::getInstance()->step(dt); }
  // Steps whole frames of 1/60 s covering `seconds`.
  void run(float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) step();
  }
  void tap(engine::Vec2 p) {
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    d->dispatchTouchBegan(0, p);
    d->dispatchTouchEnded(0, p);
  }
  engine::Node* popWidget(const std::string& name) { return WidgetFun::getChildWidget(pop, name); }
  engine::Node* noticeWidget(const std::string& name) { return WidgetFun::getChildWidget(notice, name); }

  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;
  PopScence* pop = nullptr;
  EffectScence* effect = nullptr;
  NoticeMsg* notice = nullptr;
};
