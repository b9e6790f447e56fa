// The replay's jump: the table rebuilt at a step of a stored deal of 150 steps (75 draws,
// each followed by the drawer's discard of that card, so the discard rows fill up to 19
// cards a seat), from the record alone. The steps are visited in a scattered order so
// every pass rebuilds from the start; the line "of_16.7ms" gives one rebuild against a
// frame (goal: under 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Game/Protocol/ZelmoStreamRecords.h"
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using namespace Zelmo;
using Clock = std::chrono::steady_clock;
constexpr int kTurns = 75;

// Card n of a cycle through the 27 suit cards.
BYTE cardOf(int n) {
  int i = n % 27;
  return static_cast<BYTE>(0x10 * (i / 9) + 1 + i % 9);
}

datastream dealOf150Steps() {
  ZelmoGameRecord record;
  for (int chair = 0; chair < 4; chair++) {
    ZelmoGameRecordPlayer player;
    player.dwUserID = 700000 + chair;
    player.kNickName = "p" + std::to_string(chair);
    for (int i = 0; i < 13; i++) player.kHandCard.push_back(cardOf(chair * 13 + i));
    player.kHandCard.push_back(0);
    record.kPlayers.push_back(player);
  }
  for (int turn = 0; turn < kTurns; turn++) {
    unsigned short chair = static_cast<unsigned short>(turn % 4);
    BYTE card = cardOf(52 + turn);
    record.kAction.push_back({RECORD_STEP_DRAW, chair, chair, 0, card});
    record.kAction.push_back({RECORD_STEP_DISCARD, chair, chair, 0, card});
  }
  datastream data;
  record.StreamValue(data, true);
  return data;
}

void BM_ReplayJumpToStep(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudioBackend>());
  engine::Director::resetForTests();
  TimeManager::Instance()->attachToScheduler();
  WidgetScenceXMLparse::setTest(true);
  for (const char* file : {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                           "Script/KivScriptValueSame.xml"}) {
    ScriptXMLparse reader(file);
  }
  WidgetSkinXMLparse skins("Script/KivWidgetSkin.xml");
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  auto* table = new ZelmoGameScence(3, 0xC0010);
  scene->addChild(table);
  table->release();
  table->EnterScence();
  if (!table->StartRecord(dealOf150Steps())) {
    state.SkipWithError("the record was refused");
    return;
  }
  const int steps = table->getRecordStepCount();
  int target = 0;
  auto start = Clock::now();
  long passes = 0;
  for (auto _ : state) {
    target = (target * 37 + 101) % (steps + 1);
    table->showRecordStep(target);
    ++passes;
  }
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(1L, passes);
  table->showRecordStep(steps);
  double widgets = 0;
  for (int view = 0; view < 4; view++) {
    widgets += static_cast<double>(table->getPlayerByView(view)->getOutCards().size() +
                                   table->getPlayerByView(view)->handCardNodes().size());
  }
  state.counters["steps"] = steps;
  state.counters["card_widgets"] = widgets;  // at the last step: 75 discards and 52 hand cards
  state.counters["jump_us"] = micros;
  state.counters["of_16.7ms"] = micros / 16667.0;
  engine::Director::resetForTests();
  WidgetManager::s_kCBInfoListRelease.clear();
  WidgetManager::s_kCBInfoListBegin.clear();
}
BENCHMARK(BM_ReplayJumpToStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
