/*
 * Polls the private-room singleton and passes on its number only when it is nonzero and differs
 * from the last announced.
 */
#include "host/RoomAnnouncer.h"

#include "Scene/KivPrivateScenceSC.h"

namespace host {

void RoomAnnouncer::update() {
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  if (!room) return;
  const int number = static_cast<int>(room->getRoomInfo().dwRoomNum);
  if (number == 0 || number == announced_) return;
  announced_ = number;
  if (sink_) sink_(number);
}

}  // namespace host
