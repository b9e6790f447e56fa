// Watches the player's private room while a person plays: when the room the player
// created or joined gets its number, it tells its sink once per room (the demo prints
// "room=N" and sends the other players there).
// Limits: main thread only. Depends on the private-room screen.
#pragma once

#include <functional>

namespace host {

class RoomAnnouncer {
 public:
  explicit RoomAnnouncer(std::function<void(int roomNumber)> sink) : sink_(std::move(sink)) {}
  void update();

 private:
  std::function<void(int)> sink_;
  int announced_ = 0;
};

}  // namespace host
