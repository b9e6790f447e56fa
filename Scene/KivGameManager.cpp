#include "Scene/KivGameManager.h"

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/DUBO/DuboMask.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivScenceManager.h"

KivGameManager::KivGameManager(ISocketEngine* pEngine) : GameManagerBase(pEngine) { initGame(); }

KivGameManager::~KivGameManager() { KivGameRecord::setReplayStarter(nullptr); }

unsigned int KivGameManager::gameOption() {
  unsigned int option = 0;
  DuboMask::Add(option, 0x10);
  DuboMask::Add(option, 0x80000);
  DuboMask::Add(option, 0x40000);
  return option;
}

void KivGameManager::initGame() {
  // The table registers itself as its singleton; the scene manager's root keeps it.
  ZelmoGameScence* table = engine::autorelease(new ZelmoGameScence(kZelmoGameType, gameOption()));
  if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->addGameNode(table);
  KivGameRecord::setReplayStarter([this](datastream& kData) { StartXZDDRecord(kData); });
}

void KivGameManager::StartXZDDRecord(datastream& kData) {
  KivScenceManager* manager = KivScenceManager::pInstance();
  if (manager) manager->HideAll();
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  if (!table) return;
  table->EnterScence();
  if (!table->StartRecord(kData) && manager) manager->InHomeScence();
}

IClientKernelSink* KivGameManager::CreateGame(word wKindID) {
  if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->HideAll();
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  if (wKindID != kZelmoKindID || !table) return nullptr;
  table->EnterScence();
  return table;
}

void KivGameManager::loadGameBaseData(word wKindID) {
  if (wKindID == kZelmoKindID) DF::shared()->init(kZelmoKindID, 4, 0x6060003, "Game");
}

void KivGameManager::hideAll() {
  if (ZelmoGameScence* table = ZelmoGameScence::pInstance()) table->HideAll();
}
