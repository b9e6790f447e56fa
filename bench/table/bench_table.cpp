// The mahjong table's costs, on the 1280x720 software surface, with the shipped table
// files and images. One table frame (the director's update and the draw) with four full
// seats: hands, melds, discard rows, the enlarged discard and its pointer, names and
// scores, the clock counting down, the wild-card display and the action panel lit
// (sprites, labels, character-map text, buttons). It is timed with the whole screen
// drawn and with only the changes drawn, each beside an empty frame timed in the same
// run: the lines read "empty_us", "frame_us" and "of_16.7ms" (goal: at most 0.10 for the
// whole screen). The whole screen is drawn over the kept layer of unchanged commands, as
// a window draws it, and drawn command by command, as when everything changed. And the handling of single game messages: a draw with a discard (the
// busiest pair of a turn) and a game start (every seat reset and dealt).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "GameLib/Kernel/kernel/user/CClientUserItem.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"

namespace {

using namespace Zelmo;
using Clock = std::chrono::steady_clock;
constexpr dword kMe = 900001;

struct TableBench {
  TableBench() {
    // The table's layouts, skins and images are read from the source tree.
    if (chdir(KIV_SOURCE_DIR) != 0) std::perror("bench_table: chdir");
    engine::setLogToStderr(false);
    engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudioBackend>());
    engine::Director::resetForTests();
    TimeManager::Instance()->attachToScheduler();
    WidgetScenceXMLparse::setTest(true);
    static bool once = [] {
      for (const char* file : {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                               "Script/KivScriptValueSame.xml"}) {
        ScriptXMLparse reader(file);
      }
      WidgetSkinXMLparse skins("Script/KivWidgetSkin.xml");
      return true;
    }();
    (void)once;
    CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID = kMe;
    renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
  }
  ~TableBench() {
    renderer.reset();
    engine::Director::resetForTests();
    WidgetManager::s_kCBInfoListRelease.clear();
    WidgetManager::s_kCBInfoListBegin.clear();
  }

  // The table with four seated users and a deal under way.
  void buildTable() {
    table = new ZelmoGameScence(3, 0xC0010);
    scene->addChild(table);
    table->release();
    table->EnterScence();
    for (int chair = 0; chair < 4; chair++) {
      tagUserInfo* info = users[chair].GetUserInfo();
      info->dwUserID = chair == 0 ? kMe : kMe + chair;
      info->wTableID = 0;
      info->wChairID = static_cast<word>(chair);
      info->cbUserStatus = 5;
      std::strcpy(info->szNickName, chair == 0 ? "me" : "player");
    }
    table->CreatePlayer(&users[0]);
    for (int chair = 1; chair < 4; chair++) table->CreatePlayer(&users[chair]);
    for (int chair = 0; chair < 4; chair++) table->getPlayerByChairID(chair)->PlayerEnter();
    message(SUB_S_GAME_START, gameStart());
    for (int round = 0; round < 10; round++) {
      for (word chair = 0; chair < 4; chair++) {
        BYTE card = static_cast<BYTE>(0x01 + (round + chair) % 9 + 0x10 * (chair % 3));
        message(SUB_S_SEND_CARD, CMD_S_SendCard{chair == 0 ? card : BYTE(0xFF), 0, chair, 0});
        message(SUB_S_OUT_CARD, CMD_S_OutCard{chair, chair == 0 ? card : BYTE(card)});
      }
    }
    CMD_WeaveItem melds[2] = {{kActPung, 0x22, 1, 1}, {kActKong, 0x17, 1, 2}};
    for (int view = 1; view < 4; view++) {
      table->getPlayerByView(view)->setWeaveItem(melds, 2);
      table->getPlayerByView(view)->setHandCard(nullptr, 7);
      table->getPlayerByView(view)->showHandCard();
    }
    message(SUB_S_OUT_CARD, CMD_S_OutCard{3, 0x05});
    message(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{3, kActChowLow | kActPung | kActHu, 0x05});
    step();
    renderer->drawFrame();
  }

  static CMD_S_GameStart gameStart() {
    CMD_S_GameStart start{};
    const BYTE hand[13] = {0x01, 0x02, 0x03, 0x05, 0x06, 0x11, 0x12, 0x13, 0x15, 0x21, 0x22, 0x23, 0x29};
    std::copy(hand, hand + 13, start.cbCardData[0]);
    start.cbLeftCardCount = 55;
    start.cbPiCard = 0x14;
    start.cbMagicCard = 0x15;
    return start;
  }
  template <class T>
  void message(word sub, T record) {
    table->OnEventGameMessage(sub, &record, sizeof(record));
  }
  void step() { engine::Director::getInstance()->step(1.0f / 60); }
  // One frame: the update, then the whole screen drawn (or only what changed).
  void frame(bool whole = true) {
    step();
    if (whole) renderer->invalidate();
    renderer->drawFrame();
  }

  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene* scene = nullptr;
  ZelmoGameScence* table = nullptr;
  CClientUserItem users[4];
};

// Microseconds of one empty frame in the same set-up: the best of a few batches.
double emptyFrameMicros() {
  TableBench bench;
  double best = 1e12;
  for (int batch = 0; batch < 5; ++batch) {
    auto start = Clock::now();
    const int frames = 30;
    for (int i = 0; i < frames; ++i) bench.frame();
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames);
  }
  return best;
}

void timeTableFrames(benchmark::State& state, bool whole, bool layers = true) {
  double empty = emptyFrameMicros();
  TableBench bench;
  bench.renderer->setLayersEnabled(layers);
  bench.buildTable();
  auto start = Clock::now();
  long frames = 0;
  for (auto _ : state) {
    bench.frame(whole);
    ++frames;
  }
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(1L, frames);
  state.counters["empty_us"] = empty;
  state.counters["frame_us"] = micros;
  state.counters["of_16.7ms"] = micros / 16667.0;
  state.counters["commands"] = static_cast<double>(bench.renderer->lastQueue().size());
  if (bench.renderer->lastQueue().empty()) state.SkipWithError("the table drew nothing (its assets were not found)");
}

// The whole screen drawn every frame, as a window draws it: the kept layer of what
// stays the same copied, the rest drawn on it.
void BM_TableFrame(benchmark::State& state) { timeTableFrames(state, true); }
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// The whole screen drawn command by command (the worst case: everything changed).
void BM_TableFrameNoLayer(benchmark::State& state) { timeTableFrames(state, true, false); }
BENCHMARK(BM_TableFrameNoLayer)->Unit(benchmark::kMillisecond);

// A frame of a waiting turn: the clock counts down, the renderer draws what changed.
void BM_TableFrameClockRunning(benchmark::State& state) { timeTableFrames(state, false); }
BENCHMARK(BM_TableFrameClockRunning)->Unit(benchmark::kMillisecond);

// A draw for the next chair and its discard, the row put back so every pass is alike.
void BM_DrawAndDiscardMessages(benchmark::State& state) {
  TableBench bench;
  bench.buildTable();
  ZelmoPlayer* seat = bench.table->getPlayerByChairID(1);
  for (auto _ : state) {
    bench.message(SUB_S_SEND_CARD, CMD_S_SendCard{0xFF, 0, 1, 0});
    bench.message(SUB_S_OUT_CARD, CMD_S_OutCard{1, 0x09});
    seat->removeHandOutCard(0x09);
  }
}
BENCHMARK(BM_DrawAndDiscardMessages)->Unit(benchmark::kMicrosecond);

void BM_GameStartMessage(benchmark::State& state) {
  TableBench bench;
  bench.buildTable();
  CMD_S_GameStart start = TableBench::gameStart();
  for (auto _ : state) bench.message(SUB_S_GAME_START, start);
}
BENCHMARK(BM_GameStartMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
