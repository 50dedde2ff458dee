#pragma once
// engine/prefs: the persistent preferences store (integers and floats by key, saved
// off the main thread into one human-readable file that is replaced atomically).
#include "engine/prefs/preferences.h"
