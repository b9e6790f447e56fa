// Every action kind in one include.
#pragma once

#include "engine/core/action.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/core/action_manager.h"
#include "engine/core/percentage_target.h"
