#pragma once
// The platform layer: the window with its graphics context, events into input, opening
// a web address, quitting. SDL2 underneath; nothing of SDL shows in these headers.

#include "engine/platform/platform_system.h"
#include "engine/platform/web_address.h"
#include "engine/platform/window.h"
