/*
 * Hands its three arguments to CSocketMission and adds no behaviour.
 */
#include "GameLib/Platform/PFKernel/CGPFaceMission.h"

CGPFaceMission::CGPFaceMission(const char* address, int port, ISocketEngine* engine) : CSocketMission(address, port, engine) {}
