#pragma once
// The world: every object of the running game, the clock, the scheduler, the build
// list of scenes and the systems that the frame calls. `app/` owns one; tests make
// as many as they like, side by side.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/state_hash.h"
#include "engine/core/trace.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/frame_watchdog.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/system.h"

namespace engine::scene {

/// Builds one kind of thing (the player, a door) and returns its root object.
using Prefab = std::function<GameObject&(World&)>;
/// Builds a whole scene.
using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---------------------------------------------------------------
  /// A new active object. It wakes with the rest of its scene, or at the next
  /// stage of the frame when made during play (instantiate wakes it at once).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Runs the prefab and wakes what it built.
  GameObject& instantiate(const Prefab& prefab);
  /// Destroyed at the end of this frame, or after `delay` game seconds.
  void destroy(GameObject& object, float delay = 0.0f);
  GameObject* object(ObjectId id) const;

  /// The first active object with that name, or null.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* findObjectOfType() const {
    for (GameObject* o : m_order)
      if (o && o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every object, in creation order (null gaps where objects were destroyed).
  const std::vector<GameObject*>& objects() const { return m_order; }

  // --- scenes ----------------------------------------------------------------
  /// Adds a scene to the build list; returns its build index.
  int addScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return int(m_scenes.size()); }
  /// Build index of a scene name, or -1.
  int sceneIndex(std::string_view name) const;
  /// Loads at the end of this frame. @return false (and logs) for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  /// Loads now, outside any frame (the program's first scene, tests).
  bool loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return m_activeScene; }
  int activeSceneIndex() const { return m_activeIndex; }

  // --- layers -------------------------------------------------------------------
  /// Layer index of a name, or -1. Built in: 0 "Default", 1 "TransparentFX",
  /// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names the others.
  int layer(std::string_view name) const;
  const std::string& layerName(int layer) const;
  void setLayerName(int layer, std::string name);
  /// Bit mask of the named layers; unknown names are logged and left out.
  uint32_t layerMask(std::initializer_list<std::string_view> names) const;

  // --- time --------------------------------------------------------------------
  core::Clock& clock() { return m_clock; }
  const core::Clock& clock() const { return m_clock; }
  float deltaTime() const { return m_clock.deltaTime(); }
  double time() const { return m_clock.time(); }
  float timeScale() const { return m_clock.timeScale(); }
  void setTimeScale(float s) { m_clock.setTimeScale(s); }
  Scheduler& scheduler() { return m_scheduler; }
  core::Random& random() { return m_random; }
  core::Trace& trace() { return m_trace; }
  /// Slow frames and stalls, by frame stage, from the wall clock (frame_watchdog.h).
  FrameWatchdog& watchdog() { return m_watchdog; }

  /// One whole frame of `realSeconds` (see docs/engine.md for the stages).
  void frame(float realSeconds);

  // --- systems and services ----------------------------------------------------
  /// Systems run in the order they were added. Not owned.
  void addSystem(System* system) { m_systems.push_back(system); }
  void removeSystem(System* system);
  /// Services are the engine parts behaviours reach for (input, physics, audio,
  /// preferences); not owned, looked up by type.
  template <class T>
  void setService(T* service) {
    setServiceRaw(&serviceKey<T>, service);
  }
  /// @return the service, or null when the app did not provide one.
  template <class T>
  T* service() const {
    return static_cast<T*>(serviceRaw(&serviceKey<T>));
  }

  /// Adds the world's state to `hash`: the frame count, game time and scale, the active
  /// scene, and every object in creation order with its name, tag, active flag and world
  /// pose. Two runs that hash alike ended in the same place.
  void hashState(core::StateHash& hash) const;

  /// Calls every live behaviour's onGUI (the overlay system drives this).
  void drawGUI();
  /// Ends the run after this frame. A nonzero `exitCode` (a scene that could not be
  /// built, say) is what the program returns; the first nonzero one is kept.
  void requestQuit(int exitCode = 0) {
    m_quitRequested = true;
    if (m_exitCode == 0) m_exitCode = exitCode;
  }
  bool quitRequested() const { return m_quitRequested; }

  /// Counts every change of any object's world pose or layer in this world (each
  /// Transform's poseVersion change and each setLayer adds one). Equal counts mean
  /// nothing moved in between: physics skips its pass over every object then.
  uint64_t poseChanges() const { return m_poseChanges; }
  void notePoseChange() { ++m_poseChanges; }
  /// The objects whose watched transform (Transform::setChangeWatched) changed pose or
  /// layer since the list was last cleared, each once, in the order they changed; an
  /// object destroyed since reads as empty.
  const std::vector<ObjectRef>& watchedChanges() const { return m_watchedChanges; }
  /// Empties the list; the next change of each watched transform lists it again.
  void clearWatchedChanges();
  /// Used by Transform.
  void noteWatchedChange(GameObject& object);
  /// Counts every change of what the hierarchy shows: an object made, destroyed or
  /// given another parent, shown or hidden, a component going live or leaving. Equal
  /// counts mean the same objects, in the same tree, with the same live components:
  /// the UI keeps its last frame's drawing then.
  uint64_t hierarchyChanges() const { return m_hierarchyChanges; }
  void noteHierarchyChange() { ++m_hierarchyChanges; }
  int exitCode() const { return m_exitCode; }

  // --- used by GameObject and Component -----------------------------------------
  void componentAttached(Component& c, uint8_t hooks = kAllHooks);
  void liveChanged(Component& c);
  bool isBuilding() const { return m_building > 0; }

 private:
  template <class T>
  static inline const char serviceKey = 0;
  void setServiceRaw(const void* key, void* service);
  void* serviceRaw(const void* key) const;

  void wakePending();
  void runStarts();
  void destroyNow(GameObject& object);
  void destroyQueued();
  void runDelayedDestroys();
  void compactBehaviours();
  void performSceneLoad(int index);

  core::Clock m_clock;
  core::Random m_random;
  core::Trace m_trace;
  Scheduler m_scheduler;
  FrameWatchdog m_watchdog;

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 0;
  };
  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_freeSlots;
  std::vector<GameObject*> m_order;
  std::vector<GameObject*> m_pendingWake;
  std::vector<ObjectRef> m_destroyQueue;
  struct DelayedDestroy {
    ObjectRef object;
    double at;
  };
  std::vector<DelayedDestroy> m_delayed;
  std::vector<Behaviour*> m_behaviours;
  // The behaviours that override each per-step hook, in the order of m_behaviours:
  // the frame calls only these (the others' hooks are empty).
  std::vector<Behaviour*> m_fixedUpdaters;
  std::vector<Behaviour*> m_updaters;
  std::vector<Behaviour*> m_lateUpdaters;
  std::vector<Behaviour*> m_guiDrawers;
  std::vector<Behaviour*> m_startQueue;
  bool m_behavioursDirty = false;

  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<SceneEntry> m_scenes;
  int m_requestedScene = -1;
  std::string m_activeScene;
  int m_activeIndex = -1;
  int m_building = 0;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  uint64_t m_poseChanges = 0;
  std::vector<ObjectRef> m_watchedChanges;
  uint64_t m_hierarchyChanges = 0;
  int m_exitCode = 0;

  std::string m_layerNames[32];
  std::vector<System*> m_systems;
  std::vector<std::pair<const void*, void*>> m_services;
};

}  // namespace engine::scene
