/*
 * Owns the game's objects and drives them through each frame, from creation in numbered slots
 * through waking, starting and stepping to destruction. Work that would disturb a running loop is
 * put off: new objects wait in m_pendingWake, first starts in m_startQueue, destruction in
 * m_destroyQueue, and a scene requested during a frame in m_requestedScene. destroyNow leaves null
 * gaps in the object and behaviour lists, which the loops skip until compactBehaviours closes
 * them. frame fixes the order in which the queues are emptied, and performSceneLoad uses the same
 * destroy and wake steps to swap scenes.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine::scene {

World::World(uint64_t seed) : m_random(seed), m_scheduler(m_clock) {
  m_layerNames[0] = "Default";
  m_layerNames[1] = "TransparentFX";
  m_layerNames[2] = "Ignore Raycast";
  m_layerNames[4] = "Water";
  m_layerNames[5] = "UI";
  m_trace.setClock(&m_clock);
  // The reserved sizes only spare early reallocations; they are not limits.
  m_slots.reserve(1024);
  m_order.reserve(1024);
  m_behaviours.reserve(1024);
  m_fixedUpdaters.reserve(256);
  m_updaters.reserve(256);
  m_lateUpdaters.reserve(256);
  m_guiDrawers.reserve(256);
  m_startQueue.reserve(256);
  m_pendingWake.reserve(256);
  m_destroyQueue.reserve(64);
  m_watchedChanges.reserve(256);
}

World::~World() {
  // Destroy every object with its hooks, while the systems and services still exist.
  for (GameObject* o : m_order)
    if (o && !o->transform().parent()) destroy(*o);
  // Only roots were queued above, because destroyNow takes the children along with their parent.
  // Queuing leaves m_order unchanged, so that loop can walk it directly.
  destroyQueued();
}

// --- objects -------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
  // Slots are reused, and the generation tells their tenants apart: once the object {3, 0} is
  // destroyed, the next one in slot 3 is {3, 1}, and the old id no longer resolves in object().
  uint32_t index;
  if (!m_freeSlots.empty()) {
    index = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    index = uint32_t(m_slots.size());
    m_slots.push_back({});
  }
  Slot& slot = m_slots[index];
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  GameObject& object = *slot.object;
  if (parent) {
    // Links the two sides directly instead of calling setParent, so the new object keeps its
    // default local pose under the parent. A new transform starts out dirty, so nothing needs
    // marking.
    object.transform().m_parent = parent;
    parent->m_children.push_back(&object.transform());
  }
  m_order.push_back(&object);
  m_pendingWake.push_back(&object);
  noteHierarchyChange();
  return object;
}

// m_building counts nesting: a prefab that instantiates another wakes nothing until the outermost
// call returns. Inside a scene build the count is already above zero, so the objects wake with the
// scene.
GameObject& World::instantiate(const Prefab& prefab) {
  ++m_building;
  GameObject& root = prefab(*this);
  --m_building;
  if (m_building == 0) wakePending();
  return root;
}

GameObject* World::object(ObjectId id) const {
  if (id.index >= m_slots.size()) return nullptr;
  const Slot& s = m_slots[id.index];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

// A delayed call does not set m_destroyPending, so the object can still be found and may be
// destroyed sooner by another call. The due moment is in game time: at 10.0 with a delay of 2.5 it
// falls due at 12.5. Once the object is queued, further calls do nothing.
void World::destroy(GameObject& object, float delay) {
  if (object.m_destroyPending) return;
  if (delay > 0.0f) {
    m_delayed.push_back({object.ref(), m_clock.time() + double(delay)});
    return;
  }
  object.m_destroyPending = true;
  m_destroyQueue.push_back(object.ref());
}

GameObject* World::find(std::string_view name) const {
  for (GameObject* o : m_order)
    if (o && !o->m_destroyPending && o->name() == name && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (GameObject* o : m_order)
    if (o && !o->m_destroyPending && o->tag() == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

// Appends to out without clearing it, so a caller that reuses the vector must empty it first.
void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : m_order)
    if (o && !o->m_destroyPending && o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
}

// Components that are not behaviours are left out of the lists. This may run while frame is
// walking one of them, which is why those loops go by index and read the size again at each step.
void World::componentAttached(Component& c, uint8_t hooks) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  m_behaviours.push_back(b);
  if (hooks & kHookFixedUpdate) m_fixedUpdaters.push_back(b);
  if (hooks & kHookUpdate) m_updaters.push_back(b);
  if (hooks & kHookLateUpdate) m_lateUpdaters.push_back(b);
  if (hooks & kHookGui) m_guiDrawers.push_back(b);
}

// m_startQueued allows one queue entry at a time: a behaviour enabled, disabled and enabled again
// before runStarts is still listed once.
void World::liveChanged(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  if (b->isActiveAndEnabled() && !b->m_started && !b->m_startQueued) {
    b->m_startQueued = true;
    m_startQueue.push_back(b);
  }
}

void World::wakePending() {
  if (m_pendingWake.empty()) return;
  // Everything built so far exists before the first awake runs, so behaviours can
  // find any object of their scene. Awake may build more: loop by index.
  for (size_t i = 0; i < m_pendingWake.size(); ++i) m_pendingWake[i]->m_pendingWake = false;
  std::vector<GameObject*> batch;
  // Objects made by an awake below go into the emptied m_pendingWake, so the batch being walked
  // does not change under the loop.
  batch.swap(m_pendingWake);
  for (GameObject* o : batch) {
    if (o->m_destroyPending || o->m_awoken || !o->activeInHierarchy()) continue;
    o->m_awoken = true;
    // Goes by index because an awake may attach further components to the same object; those are
    // reached in this loop too.
    for (size_t i = 0; i < o->m_components.size(); ++i) {
      Component& c = *o->m_components[i];
      if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
      }
    }
  }
  // A second pass, so that updateLive is not called on any object of the batch before the whole
  // batch has had its awake.
  for (GameObject* o : batch) {
    if (o->m_destroyPending || !o->m_awoken) continue;
    for (size_t i = 0; i < o->m_components.size(); ++i) o->m_components[i]->updateLive();
  }
  if (m_pendingWake.empty()) {
    batch.clear();
    m_pendingWake.swap(batch);  // keep the capacity
  } else {
    // Awake or updateLive built more objects: wake those as a batch of their own, and repeat until
    // none are left.
    wakePending();
  }
}

// frame calls this before the behaviours' work in each physics step and again before update. A
// start may queue more behaviours, which the growing loop reaches in the same call.
void World::runStarts() {
  for (size_t i = 0; i < m_startQueue.size(); ++i) {
    Behaviour* b = m_startQueue[i];
    if (!b) continue;
    // Cleared before the checks, so a behaviour that is disabled by now can be queued again by
    // liveChanged when it comes back.
    b->m_startQueued = false;
    if (b->m_started || !b->isActiveAndEnabled()) continue;
    // Set before the call, so that a change of state inside start() does not queue the behaviour a
    // second time.
    b->m_started = true;
    b->start();
  }
  m_startQueue.clear();
}

// Tears down one object and its subtree at once; the reference is dangling when it returns. Every
// live component gets onDisable before any gets onDestroy, and onDestroy goes only to components
// that had their awake.
void World::destroyNow(GameObject& object) {
  // Children first, so each sees its parent still there in its hooks.
  while (object.transform().childCount() > 0) {
    GameObject& child = object.transform().child(object.transform().childCount() - 1)->gameObject();
    // Makes a destroy() of this child from one of the hooks a no-op. The loop ends because each
    // child removes itself from its parent's list in its own destroyNow.
    child.m_destroyPending = true;
    destroyNow(child);
  }
  for (auto& c : object.m_components) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_scheduler.forget(b);
    c->m_destroyed = true;
    if (c->m_live) {
      c->m_live = false;
      c->onDisable();
    }
  }
  for (auto& c : object.m_components)
    if (c->m_awoken) c->onDestroy();
  for (auto& c : object.m_components) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      m_scheduler.forget(b);  // onDestroy may have scheduled again
      // Entries are set to null, not erased, because a loop in frame or runStarts may be standing
      // on one of these lists, and erasing would shift the entries after it.
      for (std::vector<Behaviour*>* list : {&m_behaviours, &m_fixedUpdaters, &m_updaters, &m_lateUpdaters, &m_guiDrawers})
        std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
      std::replace(m_startQueue.begin(), m_startQueue.end(), b, static_cast<Behaviour*>(nullptr));
    }
  }
  m_behavioursDirty = true;
  noteHierarchyChange();
  if (Transform* p = object.transform().parent()) p->removeChild(&object.transform());
  std::replace(m_order.begin(), m_order.end(), &object, static_cast<GameObject*>(nullptr));
  std::replace(m_pendingWake.begin(), m_pendingWake.end(), &object, static_cast<GameObject*>(nullptr));
  Slot& slot = m_slots[object.id().index];
  // Raised before the object is freed, so ids handed out earlier stop matching the slot.
  ++slot.generation;
  m_freeSlots.push_back(object.id().index);
  slot.object.reset();
}

void World::destroyQueued() {
  // Hooks may destroy more objects: keep going until the queue stays empty.
  while (!m_destroyQueue.empty()) {
    // Takes the newest entry first and removes it before the hooks run, since they may push more
    // onto the queue.
    ObjectRef ref = m_destroyQueue.back();
    m_destroyQueue.pop_back();
    // A child may already have gone with its parent: the reference reads empty then.
    if (GameObject* o = ref.get()) destroyNow(*o);
  }
}

// Only moves due objects into the destroy queue; they go at the end of the same frame. The epsilon
// lets an entry fall due when rounding leaves the clock a hair short of its time.
void World::runDelayedDestroys() {
  if (m_delayed.empty()) return;
  double now = m_clock.time();
  for (DelayedDestroy& d : m_delayed) {
    if (now + core::kTimeEpsilon < d.at) continue;
    if (GameObject* o = d.object.get()) destroy(*o);
    d.object.reset();
  }
  std::erase_if(m_delayed, [](const DelayedDestroy& d) { return !d.object; });
}

// Closes the gaps and keeps the order of what remains. It must not run while a loop is walking one
// of these lists, or that loop would skip entries.
void World::compactBehaviours() {
  if (!m_behavioursDirty) return;
  for (std::vector<Behaviour*>* list : {&m_behaviours, &m_fixedUpdaters, &m_updaters, &m_lateUpdaters, &m_guiDrawers})
    std::erase(*list, nullptr);
  std::erase(m_order, nullptr);
  m_behavioursDirty = false;
}

// --- scenes ----------------------------------------------------------------------

int World::addScene(std::string name, SceneBuilder builder) {
  m_scenes.push_back({std::move(name), std::move(builder)});
  return int(m_scenes.size()) - 1;
}

// Names are not checked for duplicates when added; the first scene with the name wins.
int World::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < m_scenes.size(); ++i)
    if (m_scenes[i].name == name) return int(i);
  return -1;
}

bool World::loadScene(std::string_view name) {
  int index = sceneIndex(name);
  if (index < 0) {
    core::logError("scene.unknown", "no scene named '%.*s' in the build list", int(name.size()), name.data());
    return false;
  }
  return loadScene(index);
}

bool World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(m_scenes.size())) {
    core::logError("scene.unknown", "no scene at build index %d", buildIndex);
    return false;
  }
  // One request is held at a time, so the last valid one made during a frame wins. The exchange
  // puts back -1 before the load begins, so a request is not carried out twice.
  m_requestedScene = buildIndex;
  if (!m_inFrame) performSceneLoad(std::exchange(m_requestedScene, -1));
  return true;
}

bool World::loadSceneNow(std::string_view name) {
  int index = sceneIndex(name);
  // An unknown name goes through loadScene for its log message and its false result.
  if (index < 0) return loadScene(name);
  performSceneLoad(index);
  return true;
}

void World::performSceneLoad(int index) {
  const FrameStage stageBefore = m_watchdog.stage();
  m_watchdog.enter(FrameStage::SceneLoad);
  // Only roots are asked whether they survive, so a surviving root keeps its whole subtree and a
  // child's own answer is not consulted.
  for (GameObject* o : m_order)
    if (o && !o->transform().parent() && !o->survivesSceneLoad()) destroy(*o);
  destroyQueued();
  m_delayed.clear();
  compactBehaviours();
  for (System* s : m_systems) s->sceneUnloaded(*this);

  const SceneEntry& scene = m_scenes[size_t(index)];
  m_activeScene = scene.name;
  m_activeIndex = index;
  m_trace.write("scene_load", {{"scene", m_activeScene}, {"index", index}});
  // Holds back the waking of prefabs the builder instantiates, so sceneBuilt reaches the systems
  // while the scene's new objects are all still asleep.
  ++m_building;
  scene.build(*this);
  --m_building;
  for (System* s : m_systems) s->sceneBuilt(*this);
  wakePending();
  m_watchdog.enter(stageBefore);
}

// --- layers ------------------------------------------------------------------------

int World::layer(std::string_view name) const {
  // Unnamed layers are skipped, so an empty name gives -1 and not the first free layer.
  for (int i = 0; i < 32; ++i)
    if (!m_layerNames[i].empty() && m_layerNames[i] == name) return i;
  return -1;
}

const std::string& World::layerName(int layer) const {
  // Gives an index outside 0 to 31 something that outlives the call to refer to.
  static const std::string none;
  return layer >= 0 && layer < 32 ? m_layerNames[layer] : none;
}

void World::setLayerName(int layer, std::string name) {
  if (!ENGINE_CHECK(layer >= 0 && layer < 32)) return;
  m_layerNames[layer] = std::move(name);
}

// For "Water" and "UI" with their built-in indices the mask is 1 << 4 | 1 << 5, which is 48. No
// names give 0.
uint32_t World::layerMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int l = layer(n);
    if (l < 0) core::logError("scene.layer", "no layer named '%.*s'", int(n.size()), n.data());
    else mask |= 1u << l;
  }
  return mask;
}

// --- systems and services -----------------------------------------------------------

void World::noteWatchedChange(GameObject& object) { m_watchedChanges.push_back(object.ref()); }

// The flags must be reset along with the list, or noteChange would take the objects for listed and
// not report them again.
void World::clearWatchedChanges() {
  for (const ObjectRef& r : m_watchedChanges)
    if (GameObject* o = r.get()) o->transform().m_listed = false;
  m_watchedChanges.clear();
}

void World::removeSystem(System* system) { std::erase(m_systems, system); }

// The key is the address of a variable that exists once per service type. Setting a type again
// replaces its pointer, and setting null makes the lookup return null.
void World::setServiceRaw(const void* key, void* service) {
  for (auto& [k, v] : m_services) {
    if (k == key) {
      v = service;
      return;
    }
  }
  m_services.emplace_back(key, service);
}

void* World::serviceRaw(const void* key) const {
  for (const auto& [k, v] : m_services)
    if (k == key) return v;
  return nullptr;
}

void World::drawGUI() {
  for (size_t i = 0; i < m_guiDrawers.size(); ++i)
    if (Behaviour* b = m_guiDrawers[i]; b && b->isActiveAndEnabled()) b->onGUI();
}

void World::hashState(core::StateHash& hash) const {
  hash.addInt(m_clock.frameCount());
  hash.add(m_clock.time());
  hash.add(m_clock.timeScale());
  hash.add(std::string_view(m_activeScene));
  for (const GameObject* o : m_order) {
    // Objects waiting for destruction are left out, so the hash is the same whether the queue has
    // been emptied yet or not.
    if (!o || o->m_destroyPending) continue;
    hash.add(std::string_view(o->name()));
    hash.add(std::string_view(o->tag()));
    hash.add(o->activeSelf());
    hash.add(o->transform().position());
    hash.add(o->transform().rotation());
  }
}

// --- the frame ------------------------------------------------------------------------

void World::frame(float realSeconds) {
  m_inFrame = true;
  m_watchdog.beginFrame();
  // The clock decides how many physics steps this frame owes; with none, stage 2 is passed over
  // and the behaviours' starts wait for stage 3.
  const int physicsSteps = m_clock.beginFrame(realSeconds);

  // 1. Platform events become input state.
  for (System* s : m_systems) s->beginFrame(*this);
  wakePending();

  // 2. Fixed physics steps: behaviours, waiting sequences, simulation, triggers.
  m_watchdog.enter(FrameStage::Physics);
  for (int step = 0; step < physicsSteps; ++step) {
    m_clock.beginPhysicsStep();
    runStarts();
    for (size_t i = 0; i < m_fixedUpdaters.size(); ++i)
      if (Behaviour* b = m_fixedUpdaters[i]; b && b->isActiveAndEnabled()) b->fixedUpdate();
    m_scheduler.resumePhysicsStep();
    for (System* s : m_systems) s->physicsStep(*this, core::kPhysicsStep);
    m_clock.endPhysicsStep();
    wakePending();
  }

  // 3. Start, then the frame step of every live behaviour.
  m_watchdog.enter(FrameStage::Update);
  runStarts();
  for (size_t i = 0; i < m_updaters.size(); ++i)
    if (Behaviour* b = m_updaters[i]; b && b->isActiveAndEnabled()) b->update();

  // 4. Timed calls and sequences whose wait is over; delayed destruction falls due.
  m_watchdog.enter(FrameStage::TimedCalls);
  m_scheduler.runTimedCalls();
  m_scheduler.resumeFrame();
  // Comes after the timed calls and before stage 8, so objects falling due now still animate and
  // render in this frame.
  runDelayedDestroys();
  wakePending();

  // 5. Animators.
  m_watchdog.enter(FrameStage::Animation);
  // Runs between update and lateUpdate, so late steps see the pose the animators set this frame.
  for (System* s : m_systems) s->animate(*this, m_clock.deltaTime());

  // 6. Late steps.
  m_watchdog.enter(FrameStage::LateUpdate);
  for (size_t i = 0; i < m_lateUpdaters.size(); ++i)
    if (Behaviour* b = m_lateUpdaters[i]; b && b->isActiveAndEnabled()) b->lateUpdate();

  // 7. Rendering.
  m_watchdog.enter(FrameStage::Rendering);
  for (System* s : m_systems) s->render(*this);

  // 8. End of frame: deferred destruction, then a requested scene load.
  m_watchdog.enter(FrameStage::EndOfFrame);
  destroyQueued();
  compactBehaviours();
  for (System* s : m_systems) s->endFrame(*this);
  // Cleared after the endFrame calls, so a scene requested there is still held and loads on the
  // next line. From here until the next frame, loadScene acts at once.
  m_inFrame = false;
  if (m_requestedScene >= 0) performSceneLoad(std::exchange(m_requestedScene, -1));
  m_watchdog.endFrame(m_clock.frameCount());
}

}  // namespace engine::scene
