/*
 * Turns the contact manifolds of the physics step into enter and exit callbacks.
 * deliver_contacts() collects the touching manifolds, reduces them to one sorted entry per key,
 * and compares that set with the one kept from the delivery before: keys that vanished have ended,
 * new ones have begun. Each change is expanded into deliveries for both sides, which are sorted
 * and then called in turn. The kept pairs must stay sorted by key, since the comparison relies on
 * it, and drop_pairs_of() takes a collider's entries out so that no exit follows for them.
 */
#include <algorithm>
#include <tuple>

#include "platform/core/scene_object.hpp"
#include "platform/physics/world_state.hpp"

namespace wy::physics_detail {
namespace {

bool live(const SceneObject& object) { return !object.destroyed() && object.active_in_hierarchy(); }

// The manifolds with a point at distance 0 or less, each with its first such point.
void touches(WorldState& s, std::vector<WorldState::Touch>& out) {
  out.clear();
  const int count = s.dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      if (m->getContactPoint(j).getDistance() > 0.0f) continue;
      const btManifoldPoint& p = m->getContactPoint(j);
      // The stored pointer refers to the manifold's own point, so touching_pairs() has to read it
      // before that manifold changes.
      out.push_back({m->getBody0(), m->getBody1(), p.m_index0, p.m_index1, &p});
      break;
    }
  }
}

void touching_pairs(WorldState& s, const std::vector<WorldState::Touch>& touching, std::vector<ContactPair>& pairs) {
  pairs.clear();
  for (const WorldState::Touch& t : touching) {
    const btManifoldPoint* touch = t.point;
    // The index picks the child of a compound shape, so a contact with a body of many parts
    // resolves to the one collider touched.
    ColliderSlot* a = s.resolve(t.a, touch->m_index0);
    ColliderSlot* b = s.resolve(t.b, touch->m_index1);
    if (a == nullptr || b == nullptr || a == b) continue;
    ContactPair p;
    p.point = (to_glm(touch->getPositionWorldOnA()) + to_glm(touch->getPositionWorldOnB())) * 0.5f;
    p.normal = to_glm(touch->m_normalWorldOnB);  // from b toward a
    p.trigger = a->collider->is_trigger || b->collider->is_trigger;
    std::uint64_t ka = a->id;
    std::uint64_t kb = b->id;
    // Triggers are keyed by collider id, so each collider in a trigger is told of separately.
    // Solids are keyed by the creation index of their unit objects, so a body resting on three of
    // its colliders still makes one pair. Two solids without bodies, or two parts of the same
    // unit, make none.
    if (!p.trigger) {
      if (a->body == nullptr && b->body == nullptr) continue;
      ka = a->unit_object().creation_index();
      kb = b->unit_object().creation_index();
      if (ka == kb) continue;
    }
    // The smaller key goes first, so a pair has the same key whichever way round the dispatcher
    // reports it: 9 against 4 becomes (4, 9). The normal flips along with the swap and keeps
    // pointing from second toward first.
    if (ka > kb) {
      std::swap(a, b);
      std::swap(ka, kb);
      p.normal = -p.normal;
    }
    p.a = ka;
    p.b = kb;
    p.first = a;
    p.second = b;
    pairs.push_back(p);
  }
  // One entry per key; a collision pair keeps the first colliders by id.
  std::sort(pairs.begin(), pairs.end(), [](const ContactPair& x, const ContactPair& y) {
    return std::tuple(x.key(), x.first->id, x.second->id) < std::tuple(y.key(), y.first->id, y.second->id);
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const ContactPair& x, const ContactPair& y) { return x.key() == y.key(); }),
              pairs.end());
}

// The trigger's receivers are the collider's own object and its body's; a collision's are the
// body's object (or the lone collider's) and the touching collider's own object.
void add_receivers(std::vector<ContactDelivery>& out, const ContactPair& pair, bool enter, bool side_a) {
  const ColliderSlot& own = side_a ? *pair.first : *pair.second;
  const ColliderSlot& other = side_a ? *pair.second : *pair.first;
  SceneObject& main = pair.trigger ? own.collider->object() : own.unit_object();
  SceneObject& extra = pair.trigger ? own.unit_object() : own.collider->object();
  const SceneObject& other_object = pair.trigger ? other.collider->object() : other.unit_object();
  // When both roles fall on the same object it is listed once, so its components are not called
  // twice for one change.
  SceneObject* receivers[2] = {&main, &extra == &main ? nullptr : &extra};
  for (SceneObject* receiver : receivers) {
    if (receiver == nullptr) continue;
    ContactDelivery d;
    d.enter = enter;
    d.receiver = receiver;
    d.receiver_index = receiver->creation_index();
    d.other_index = other_object.creation_index();
    d.own_id = own.id;
    d.other_id = other.id;
    d.pair = pair;
    d.receiver_is_a = side_a;
    out.push_back(d);
  }
}

void deliver(const ContactDelivery& d) {
  const ColliderSlot& own = d.receiver_is_a ? *d.pair.first : *d.pair.second;
  const ColliderSlot& other = d.receiver_is_a ? *d.pair.second : *d.pair.first;
  Collision collision;
  if (!d.pair.trigger) {
    collision.other_object = &other.unit_object();
    collision.other_collider = other.collider;
    collision.other_body = other.body != nullptr ? other.body->body : nullptr;
    collision.collider = own.collider;
    collision.point = d.pair.point;
    // The stored normal points toward the first side, so the second side gets it negated.
    collision.normal = d.receiver_is_a ? d.pair.normal : -d.pair.normal;
  }
  SceneObject& receiver = *d.receiver;
  // The count is taken once, so components that a callback appends do not hear of this contact.
  const std::size_t count = receiver.components().size();
  for (std::size_t k = 0; k < count; ++k) {
    // A side switched off, deactivated or destroyed by an earlier callback hears no more.
    if (!own.in_world || !other.in_world || !live(receiver)) return;
    Component& c = *receiver.components()[k];
    if (!c.live()) continue;
    if (d.pair.trigger) {
      if (d.enter)
        c.on_trigger_enter(*other.collider);
      else
        c.on_trigger_exit(*other.collider);
    } else {
      if (d.enter)
        c.on_collision_enter(collision);
      else
        c.on_collision_exit(collision);
    }
  }
}

}  // namespace

void WorldState::drop_pairs_of(const ColliderSlot& slot) {
  // The new count defeats the early return in deliver_contacts(). Without it, a collider that left
  // and came back between two deliveries with the same touches would never get its new enter.
  ++changes;
  std::erase_if(pairs, [&slot](const ContactPair& p) { return p.first == &slot || p.second == &slot; });
}

void WorldState::deliver_contacts() {
  touches(*this, touching);
  if (changes == changes_at_last_delivery && touching == last_touches) return;  // nothing began or ended
  touching_pairs(*this, touching, now);
  std::swap(last_touches, touching);
  // Recorded before the callbacks run, so a collider switched off by one of them forces a full
  // comparison at the next delivery.
  changes_at_last_delivery = changes;
  const auto less = [](const ContactPair& x, const ContactPair& y) { return x.key() < y.key(); };
  ended.clear();
  began.clear();
  // With 1-2 and 3-4 kept and 3-4 and 5-6 touching now, 1-2 ends and 5-6 begins; 3-4 goes on and
  // nobody is called for it.
  std::set_difference(pairs.begin(), pairs.end(), now.begin(), now.end(), std::back_inserter(ended), less);
  std::set_difference(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(began), less);
  // Callbacks that switch something off drop its pairs from the new set.
  std::swap(pairs, now);
  if (ended.empty() && began.empty()) return;
  deliveries.clear();
  for (const ContactPair& p : ended) {
    add_receivers(deliveries, p, false, true);
    add_receivers(deliveries, p, false, false);
  }
  for (const ContactPair& p : began) {
    add_receivers(deliveries, p, true, true);
    add_receivers(deliveries, p, true, false);
  }
  std::sort(deliveries.begin(), deliveries.end(),
            [](const ContactDelivery& x, const ContactDelivery& y) { return x.order() < y.order(); });
  // A callback may start a query or a break-up, but never a delivery: the list holds still.
  for (const ContactDelivery& d : deliveries) deliver(d);
}

}  // namespace wy::physics_detail
