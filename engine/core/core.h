#pragma once
// engine/core: math, random numbers, the log, checks, the clock and the trace.
#include "engine/core/check.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
