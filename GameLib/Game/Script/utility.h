// All helpers of namespace utility in one include: text and numbers, script texts,
// the shared value syntax and attribute access, random values, node helpers and the
// node user-info seam.
#pragma once

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Script/NodeUserInfo.h"
#include "GameLib/Game/Script/ScriptRandom.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
