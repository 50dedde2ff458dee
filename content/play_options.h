#pragma once
// How the levels of this run are played, as the command line asked: the app sets it
// as a world service before the first scene loads, and the level builder reads it.
// Without the service every level plays as its file says.

namespace content {

struct PlayOptions {
  /// Every enemy is held still (`--enemy-still`): scripted runs that must not be
  /// interrupted, such as the route that proves a level can be won.
  bool enemyStill = false;
};

}  // namespace content
