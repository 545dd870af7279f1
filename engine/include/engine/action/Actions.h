#pragma once
// Every timed action, for code that builds action trees:
//   node->runAction(Sequence::create({Wait::create(0.5), CallFunc::create(onDone)}));
#include "engine/action/CompositeActions.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/TimedAction.h"
