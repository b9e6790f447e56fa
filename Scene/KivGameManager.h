// The shell's game manager: the game framework's manager with the one game this client
// plays, kind 308. Constructing it creates the mahjong table scene once (game type 3,
// option bits 0x10, 0x40000 and 0x80000) and hands its node to the scene manager, which
// stacks it between the home screen and the other lobby screens. CreateGame hides the
// lobby and shows the table for kind 308 (null for any other kind); loadGameBaseData
// describes kind 308 to the game description (4 players, version 0x6060003, "Game").
// It also installs itself as the record screen's replay starter.
// Limits: main thread only; one object for the process, created by the scene manager.
// Depends on GameManagerBase, ZelmoGameScence, DF, DuboMask and the scene manager.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Platform/PFDefine/datastream.h"

class KivGameManager : public GameManagerBase, public DuboSingleton<KivGameManager> {
 public:
  static const word kZelmoKindID = 308;
  static const int kZelmoGameType = 3;

  // The engine goes to the room connection (null: the real one).
  explicit KivGameManager(ISocketEngine* pEngine = nullptr);
  ~KivGameManager() override;

  void initGame();
  IClientKernelSink* CreateGame(word wKindID) override;
  void loadGameBaseData(word wKindID) override;

  void StartXZDD() {}
  // Starts the replay of one stored deal on the table (the lobby hidden); the home
  // screen comes back when the record cannot be replayed.
  void StartXZDDRecord(datastream& kData);
  // Each replay started also writes its record ("replay_N.bin") and its moves as text
  // ("replay_N.txt", N the first free number) into this folder; empty: nothing written.
  static void setReplayExportFolder(const std::string& kFolder);
  // Writes the two files of one record; the path of the text, or "" on failure.
  static std::string exportReplay(const datastream& kData, const std::string& kFolder);
  // Hides the table scene.
  void hideAll();
  // The option-rule bits the table scene is created with.
  static unsigned int gameOption();
};
