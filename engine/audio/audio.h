#pragma once
// engine/audio: clips, sources, the listener's volume, the mixer and the output.
// The app makes one AudioSystem per world (Device, or Silent for headless runs) and
// attach()es it; behaviours reach it as world().service<AudioSystem>() and play
// sounds through the AudioSource on their objects.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
