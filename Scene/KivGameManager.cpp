/*
 * Connects the single table scene with the lobby and the record screen. The constructor creates
 * the table and installs the replay starter. After that, a live game and a replay both take the
 * same route: hide the lobby, enter the existing table, and hand it over or feed it the record. A
 * replay can also be exported to files on its way to the table.
 */
#include "Scene/KivGameManager.h"

#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoRecordText.h"
#include "GameLib/Game/DUBO/DuboMask.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivScenceManager.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace {
// A function-local static is constructed on first use, so the folder can be set before a manager
// exists.
std::string& replayExportFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

KivGameManager::KivGameManager(ISocketEngine* pEngine) : GameManagerBase(pEngine) { initGame(); }

// The installed starter captures this object, so it must be removed before the object goes away.
KivGameManager::~KivGameManager() { KivGameRecord::setReplayStarter(nullptr); }

// The three bits combine to 0xC0010.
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

void KivGameManager::setReplayExportFolder(const std::string& kFolder) { replayExportFolder() = kFolder; }

// Uses the first number from 1 to 99999 for which neither file exists, so the pair shares one
// name. With replay_1.bin and replay_2.txt present, the result is replay_3. A folder that cannot
// be created, no free number or a failed write gives "".
std::string KivGameManager::exportReplay(const datastream& kData, const std::string& kFolder) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->isDirectoryExist(kFolder) && !files->createDirectory(kFolder)) return "";
  std::string base;
  for (int n = 1; n < 100000 && base.empty(); n++) {
    std::string candidate = kFolder + "/replay_" + std::to_string(n);
    if (!files->isFileExist(candidate + ".bin") && !files->isFileExist(candidate + ".txt")) base = candidate;
  }
  if (base.empty()) return "";
  std::vector<uint8_t> raw(kData.data(), kData.data() + kData.size());
  // The record is decoded from a copy because StreamValue needs a stream it may change, while
  // kData is const.
  datastream copy = kData;
  Zelmo::ZelmoGameRecord record;
  record.StreamValue(copy, false);
  if (!files->writeDataToFile(raw, base + ".bin")) return "";
  if (!files->writeStringToFile(ZelmoRecordText::recordText(record), base + ".txt")) return "";
  return base + ".txt";
}

void KivGameManager::StartXZDDRecord(datastream& kData) {
  // The export comes before the table receives the data. A failed export is logged and the replay
  // still starts.
  if (!replayExportFolder().empty() && exportReplay(kData, replayExportFolder()).empty()) {
    engine::logError("KivGameManager", "the replay could not be written to %s\n", replayExportFolder().c_str());
  }
  KivScenceManager* manager = KivScenceManager::pInstance();
  if (manager) manager->HideAll();
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  if (!table) return;
  table->EnterScence();
  // The lobby is already hidden here, so a refused record has to bring the home screen back
  // explicitly.
  if (!table->StartRecord(kData)) {
    if (manager) manager->InHomeScence();
    return;
  }
  // The other deals of the room the replay came from, for its deal choice.
  if (KivGameRecord* records = KivGameRecord::pInstance()) table->setRecordDeals(records->roomDeals());
}

IClientKernelSink* KivGameManager::CreateGame(word wKindID) {
  if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->HideAll();
  // This is the table that initGame created; starting a game does not build a new scene.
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
