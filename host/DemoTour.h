// The scripted tour of the demo: it drives the whole client through its own buttons'
// handlers, frame by frame, while the table plays the local seat by auto-play (switched
// on by the tour): the
// WeChat logon, the home screen, a private room created with the chosen deal count,
// the three other players joining (the demo starts them with the room number the tour
// announces), every deal of the room, the final totals, the record list and the
// room's deals, and the replay of one deal when the build has a replay player (else it
// says the replay is missing). Each stage reached is reported once to the sink with a
// progress line and a screenshot name; the totals the client received at the room's
// end are checked against the server's record of the room (the record list row and
// the sum of its deals' scores).
// With more than one room asked for, the tour leaves the replay for the home screen
// after each room and goes through the same stages with a new room, the last room
// ending it (soaks: many rooms in one client process).
// Words: stage = one step of the tour; deals done = the room's played-deal counter.
// Limits: main thread only; one tour per process; each stage has an engine-time limit,
// after which the tour fails with the stage it waited in.
// Depends on the shell's screens (logon, home, private room, records) and the table.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

class DemoTour {
 public:
  enum Stage { kLogon, kHome, kRoom, kPlayers, kDeals, kTotals, kRecords, kReplay, kNextRoom, kDone, kFailed };

  struct Sink {
    // One progress line, e.g. "deals 3/8".
    std::function<void(const std::string& line)> progress;
    // A screenshot of what shows now, named after the stage ("03-room").
    std::function<void(const std::string& name)> screenshot;
  };

  // playIndex: which deal-count choice the room is created with (0: 8 deals, 1: 16);
  // stopAfterDeals > 0 ends the tour, passed, once that many deals are done (in the
  // first room); rooms: how many rooms are played one after another.
  DemoTour(int playIndex, Sink sink, int stopAfterDeals = 0, float stageLimitSeconds = 600.0f, int rooms = 1);

  // Engine seconds a stage may take from now on.
  void setStageLimit(float seconds) { stageLimit_ = seconds; }
  // One frame, after the director's step of dt.
  void update(float dt);

  Stage stage() const { return stage_; }
  bool finished() const { return stage_ == kDone || stage_ == kFailed; }
  bool passed() const { return stage_ == kDone; }
  const std::string& failure() const { return failure_; }
  int roomNumber() const { return roomNumber_; }
  int roomsDone() const { return roomsDone_; }
  int dealsDone() const { return dealsDone_; }
  const std::vector<long long>& totals() const { return totals_; }
  static const char* stageName(Stage stage);

 private:
  void enter(Stage next);
  void fail(const std::string& why);
  void report(const std::string& line);
  void shoot();
  void stepLogon();
  void stepHome();
  void stepRoom();
  void stepPlayers();
  void stepDeals();
  void stepTotals();
  void stepRecords();
  void stepReplay();
  void stepNextRoom();
  // The room's tour is over: the next room, or the end of the tour.
  void roomDone();
  // Compares the server's record of the room with the totals the client received.
  bool recordAgrees(std::string& why) const;

  int playIndex_;
  int stopAfterDeals_;
  int rooms_;
  int roomsDone_ = 0;
  Sink sink_;
  float stageLimit_;
  Stage stage_ = kLogon;
  float inStage_ = 0.0f;  // engine seconds spent in the current stage
  int step_ = 0;          // sub-step inside a stage
  int roomNumber_ = 0;
  int dealsDone_ = 0;
  int dealTotal_ = 0;
  int endCountAtStart_ = 0;
  std::vector<long long> totals_;
  std::string failure_;
};

}  // namespace host
