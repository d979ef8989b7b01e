#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace physicstest {

// Writes the contacts its object hears of as "Object>Other+" (enter) and "Object>Other-" (exit).
class ContactLog : public platform::Component {
 public:
  explicit ContactLog(testsupport::Journal& j) : j_(j) {}
  std::function<void(platform::Collider2D&)> onEnter;
  void OnTriggerEnter2D(platform::Collider2D& other) override {
    j_.Add(gameObject().name + ">" + other.gameObject().name + "+");
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(platform::Collider2D& other) override {
    j_.Add(gameObject().name + ">" + other.gameObject().name + "-");
  }

 private:
  testsupport::Journal& j_;
};

// An engine with an empty scene, stepped one 0.02 s physics step per frame.
class PhysicsFixture : public testsupport::EngineFixture {
 public:
  static constexpr double kStep = 0.02;

  // A body with a circle collider at pos; triggers unless solid.
  platform::GameObject& Ball(const std::string& name, platform::Vector2 pos, float radius = 0.5f,
                             bool trigger = true) {
    platform::GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(pos);
    o.AddComponent<platform::Rigidbody2D>();
    auto& c = o.AddComponent<platform::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    return o;
  }
  ContactLog& Listen(platform::GameObject& o) { return o.AddComponent<ContactLog>(journal); }

  void Physics(int steps = 1) { Step(steps, kStep); }
  platform::PhysicsWorld& world() { return scene->System<platform::PhysicsWorld>(); }

  testsupport::Journal journal;
};

inline platform::Rigidbody2D& Body(platform::GameObject& o) {
  return *o.GetComponent<platform::Rigidbody2D>();
}
inline platform::Collider2D& Col(platform::GameObject& o) {
  return *o.GetComponent<platform::Collider2D>();
}

}  // namespace physicstest
