// The face mission: a single-request mission to the login server that the home screen
// builds and never asks anything of; it only connects its engine when started.
// Depends on CSocketMission.
#pragma once

#include "GameLib/Kernel/network/CSocketMission.h"

class CGPFaceMission : public CSocketMission {
 public:
  CGPFaceMission(const char* address, int port, ISocketEngine* engine = nullptr);
};
