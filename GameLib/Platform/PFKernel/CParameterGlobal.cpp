/*
 * Hands out parameter records by id, making a record on the first request and returning the same
 * pointer after that. Games and servers have separate maps, so a kind id and a server id may be
 * equal. The pointers stay valid until purge() deletes the store; the next shared() then starts
 * with an empty one.
 */
#include "GameLib/Platform/PFKernel/CParameterGlobal.h"

namespace {

CParameterGlobal* gParameterGlobal = nullptr;

template <class Record>
Record* findOrMake(std::map<word, Record*>& map, word id) {
  auto it = map.find(id);
  if (it != map.end()) return it->second;
  Record* record = new Record(id);
  map[id] = record;
  return record;
}

}  // namespace

CParameterGlobal* CParameterGlobal::shared() {
  if (!gParameterGlobal) gParameterGlobal = new CParameterGlobal();
  return gParameterGlobal;
}

void CParameterGlobal::purge() {
  delete gParameterGlobal;
  gParameterGlobal = nullptr;
}

CParameterGlobal::~CParameterGlobal() {
  for (auto& entry : m_ParameterGameMap) delete entry.second;
  for (auto& entry : m_ParameterServerMap) delete entry.second;
}

CParameterGame* CParameterGlobal::GetParameterGame(tagGameKind* pGameKind) {
  return pGameKind ? findOrMake(m_ParameterGameMap, pGameKind->wKindID) : nullptr;
}

CParameterServer* CParameterGlobal::GetParameterServer(tagGameServer* pGameServer) {
  return pGameServer ? findOrMake(m_ParameterServerMap, pGameServer->wServerID) : nullptr;
}
