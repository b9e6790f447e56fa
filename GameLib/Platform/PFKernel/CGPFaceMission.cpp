/*
 * Passes the address and port straight on to the CSocketMission base.
 */
#include "GameLib/Platform/PFKernel/CGPFaceMission.h"

CGPFaceMission::CGPFaceMission(const char* address, int port) : CSocketMission(address, port) {}
