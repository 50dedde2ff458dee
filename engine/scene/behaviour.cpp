/*
 * Forwards sequences and timed calls to the world's scheduler, passing this behaviour as their
 * owner, and keeps the table of named operations. Timed calls carry just a name; runNamedCall
 * looks it up when it runs, so an operation registered again under that name takes effect for
 * calls already waiting.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::scene {

SequenceHandle Behaviour::startSequence(Sequence sequence) {
  // A sequence needs a live owner: one started on a hidden object would end at once.
  if (!gameObject().activeInHierarchy()) {
    // The caller gets a default handle back and the sequence is discarded, not kept for when the
    // object is shown.
    core::logWarning("scene.sequence", "sequence started on hidden object '%s' does not run",
                     gameObject().name().c_str());
    return {};
  }
  return world().scheduler().start(this, std::move(sequence));
}

void Behaviour::stopSequence(SequenceHandle handle) { world().scheduler().stop(handle); }
void Behaviour::stopAllSequences() { world().scheduler().stopAllOf(this); }
bool Behaviour::isSequenceRunning(SequenceHandle handle) const { return world().scheduler().isRunning(handle); }

// The rate of -1 sets a single call apart from a repeating one, whose negative rates are raised to
// 0 below.
void Behaviour::invoke(std::string_view name, float delay) { world().scheduler().invoke(this, name, delay, -1.0f); }
void Behaviour::invokeRepeating(std::string_view name, float delay, float repeatRate) {
  world().scheduler().invoke(this, name, delay, repeatRate < 0 ? 0 : repeatRate);
}
void Behaviour::cancelInvoke(std::string_view name) { world().scheduler().cancelInvoke(this, name); }
bool Behaviour::isInvoking(std::string_view name) const { return world().scheduler().isInvoking(this, name); }

void Behaviour::registerCall(std::string name, std::function<void()> fn) {
  // Replacing an existing entry keeps names unique, so the first match in runNamedCall is the only
  // one.
  for (NamedCall& c : m_calls) {
    if (c.name == name) {
      c.fn = std::move(fn);
      return;
    }
  }
  m_calls.push_back({std::move(name), std::move(fn)});
}

void Behaviour::runNamedCall(std::string_view name) {
  for (NamedCall& c : m_calls) {
    if (c.name == name) {
      c.fn();
      return;
    }
  }
  // A string_view need not end in a null character, so its length is passed along.
  core::logError("scene.invoke", "'%s' has no operation named '%.*s'", gameObject().name().c_str(), int(name.size()),
                 name.data());
}

}  // namespace engine::scene
