#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/GenericGamepad.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "scenes/SceneHarness.h"

using namespace platform;

namespace {

// A fixed run of "MainGame": one seed, a start, then a minute-long script of turning, thrust and
// fire on a pad. The listing of every object after it (activity, pose, body speed, components and
// texts) is reduced to one number. Rebuilding the scene's wiring in another shape must leave that
// number alone; a change to what the scene holds or does changes it on purpose, and the new value
// is printed with the listing's path.
class MainGameDigestTest : public scenetest::SceneHarness {
 public:
  MainGameDigestTest() : SceneHarness("digest") {
    Time::SetTimeScale(1);
    Random::InitState(20261230);
    Load();
  }

  // Rounded to a thousandth, so the listing reads the same at any optimisation level.
  static std::string Num(float v) {
    char buf[32];
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    std::snprintf(buf, sizeof buf, "%.3f", r);
    return buf;
  }

  std::string Listing() {
    std::string out;
    for (const auto& o : scene().objects()) {
      const Transform& t = o->transform();
      const Vector3 p = t.position();
      const Vector3 sc = t.localScale();
      out += o->name + "|" + o->tag + "|" + std::to_string(o->layer) + "|" +
             (o->activeSelf() ? "on" : "off") + "|" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z) +
             "|" + Num(t.rotation()) + "|" + Num(sc.x) + "," + Num(sc.y) + "\n";
      for (const auto& c : o->components()) {
        out += "  " + std::string(typeid(*c).name()) + (c->enabled() ? "" : " (off)");
        if (auto* rb = dynamic_cast<const Rigidbody2D*>(c.get()))
          out += " v=" + Num(rb->velocity().x) + "," + Num(rb->velocity().y);
        if (auto* text = dynamic_cast<const Text*>(c.get())) out += " \"" + text->text + "\"";
        out += "\n";
      }
    }
    return out;
  }

  static std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : s) {
      h ^= ch;
      h *= 1099511628211ull;
    }
    return h;
  }

  void Hold(Vector2 stick, bool thrust, bool fire, int frames) {
    constexpr int kPad = 2;
    GenericGamepad::SetVirtualStick(kPad, stick);
    GenericGamepad::SetVirtualButton(kPad, GamepadButton::South, thrust);
    for (int i = 0; i < frames; ++i) {
      // Fire is one shot per press: a press every eighth frame.
      GenericGamepad::SetVirtualButton(kPad, GamepadButton::West, fire && i % 8 == 0);
      Step(1);
    }
  }
};

TEST_F(MainGameDigestTest, ASeededRunEndsInTheSameScene) {
  constexpr std::uint64_t kExpected = 5399970573522296236ull;

  Tap("Start Button");
  Hold({0, 0}, false, false, 200);
  Hold({1, 0}, true, true, 300);
  Hold({0, 1}, false, true, 400);
  Hold({-0.7f, -0.7f}, true, true, 500);
  Hold({0, 0}, false, true, 600);
  Hold({0, -1}, true, false, 300);
  Hold({0, 0}, false, false, 100);

  const std::string listing = Listing();
  const std::uint64_t digest = Fnv1a(listing);
  if (digest != kExpected) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "quorvel-main-game-listing.txt";
    std::ofstream(path) << listing;
    ADD_FAILURE() << "scene digest " << digest << " (listing in " << path.string() << ")";
  }
}

}  // namespace
