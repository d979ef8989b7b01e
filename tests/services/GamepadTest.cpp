/*
 * Checks the Gamepad input wrapper: its table of actions, the independence of its copies, its
 * callback registration and its disposal. Press and SetControllerStick set the state of one
 * simulated controller, the next Step turns it into started, performed and canceled events, and
 * the listeners write these to a Journal whose lines are compared in order. Consumer and Turner
 * are components that own a Gamepad and switch it with their activation, while the recorders
 * listen through the callback interfaces. An action reports only while its map is enabled.
 * Disabling a map cancels a held action at once, without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "services/Gamepad.h"
#include "support/InputFixture.h"

using namespace platform;
using quorvel::Gamepad;
using testsupport::Journal;
using Lines = std::vector<std::string>;

namespace {

// The id only has to be the same when the controller is connected and when its buttons or stick
// are set.
constexpr int kController = 42;

// A consumer as the game builds them: its own copy made at creation, handlers subscribed then,
// and the whole copy or only its "Player" map switched with the component's activation.
class Consumer : public Component {
 public:
  enum class Switch { WholeCopy, PlayerOnly };
  Consumer(Journal& j, std::string name, Switch s, std::vector<std::string> performedOn)
      : j_(j), name_(std::move(name)), switch_(s) {
    // Subscribing does not enable anything; that is left to OnEnable. Only performed is heard, so
    // a press journals one line and a release none. The flag makes an unknown action name throw
    // instead of giving no action.
    for (const std::string& action : performedOn) {
      gamepad.FindAction(action, true)
          ->performed.AddListener([this](const Gamepad::CallbackContext& c) {
            j_.Add(name_ + ": " + testsupport::Describe(c));
          });
    }
  }
  // Must mirror OnDisable: a map enabled here and not disabled there would go on reporting for an
  // inactive object.
  void OnEnable() override {
    if (switch_ == Switch::WholeCopy)
      gamepad.Enable();
    else
      gamepad.Player().Enable();
  }
  void OnDisable() override {
    if (switch_ == Switch::WholeCopy)
      gamepad.Disable();
    else
      gamepad.Player().Disable();
  }

  Gamepad gamepad;

 private:
  Journal& j_;
  std::string name_;
  Switch switch_;
};

// Stores the stick on "Rotation" performed and clears it on canceled, as the ship's turning does.
class Turner : public Component {
 public:
  // The handlers stay subscribed for the component's whole life, and activation only switches the
  // map. The canceled handler matters because disabling the map while the stick is held raises it,
  // which brings the rotation back to zero.
  Turner() {
    gamepad.Player().Rotation().performed.AddListener([this](const Gamepad::CallbackContext& c) {
      rotate = c.ReadValue<Vector2>();
      ++calls;
    });
    gamepad.Player().Rotation().canceled.AddListener([this](const Gamepad::CallbackContext&) {
      rotate = Vector2{};
      ++calls;
    });
  }
  void OnEnable() override { gamepad.Player().Enable(); }
  void OnDisable() override { gamepad.Player().Disable(); }

  Gamepad gamepad;
  Vector2 rotate;
  // Counts both phases, so a test can tell an event that never came from one that left the same
  // value.
  int calls = 0;
};

// Journals every phase through the callback interfaces.
class PlayerRecorder : public Gamepad::IPlayerActions {
 public:
  PlayerRecorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
  void OnRotation(const Gamepad::CallbackContext& c) override { Write("OnRotation", c); }
  void OnSpeed(const Gamepad::CallbackContext& c) override { Write("OnSpeed", c); }
  void OnFire(const Gamepad::CallbackContext& c) override { Write("OnFire", c); }
  void OnHyperspace(const Gamepad::CallbackContext& c) override { Write("OnHyperspace", c); }
  void OnSingularity(const Gamepad::CallbackContext& c) override { Write("OnSingularity", c); }
  void OnMagnet(const Gamepad::CallbackContext& c) override { Write("OnMagnet", c); }
  void OnShield(const Gamepad::CallbackContext& c) override { Write("OnShield", c); }
  void OnBomb(const Gamepad::CallbackContext& c) override { Write("OnBomb", c); }

 private:
  // A line carries both the slot and the action, as in "first.OnFire Fire started 1", so an action
  // wired to the wrong handler shows up.
  void Write(const char* slot, const Gamepad::CallbackContext& c) {
    j_.Add(name_ + "." + slot + " " + testsupport::Describe(c));
  }
  Journal& j_;
  std::string name_;
};

// Writes no name in front, so its lines start with "OnPause".
class GUIRecorder : public Gamepad::IGUIActions {
 public:
  explicit GUIRecorder(Journal& j) : j_(j) {}
  void OnPause(const Gamepad::CallbackContext& c) override {
    j_.Add("OnPause " + testsupport::Describe(c));
  }

 private:
  Journal& j_;
};

// Subscriptions over every phase of the given actions.
std::size_t Subscriptions(const std::vector<InputAction*>& actions) {
  // A callbacks object takes one listener per phase and action: 8 actions in "Player" give 24, the
  // single one in "GUI" gives 3.
  std::size_t n = 0;
  for (InputAction* a : actions)
    n += a->started.listenerCount() + a->performed.listenerCount() + a->canceled.listenerCount();
  return n;
}

class GamepadTest : public testsupport::InputFixture {
 protected:
  GamepadTest() { GenericGamepad::ConnectController(kController, "Pad"); }

  // Only sets the controller's state. Nothing is journaled until a frame is stepped.
  static void Press(GamepadButton b, bool down) {
    GenericGamepad::SetControllerButton(kController, b, down);
  }
  // Clears before stepping, so the result holds this frame's lines alone. Lines written between
  // frames, such as a cancel caused by Disable, have to be read from j.lines directly.
  Lines Frame() {
    j.Clear();
    Step();
    return j.lines;
  }

  Journal j;
};

TEST_F(GamepadTest, TheAssetHoldsTheActionTableAndStartsSwitchedOff) {
  struct Row {
    const char* map;
    const char* action;
    InputActionType type;
    const char* expected;
    bool initial;
    const char* path;
  };
  // The rows follow the order of the asset, map by map, because they are matched with the
  // enumerated actions by index. Only "Rotation" asks for an initial state check, which is what
  // lets a stick already held count when its map is enabled.
  const Row rows[] = {
      {"Player", "Rotation", InputActionType::Value, "", true, "<Gamepad>/leftStick"},
      {"Player", "Speed", InputActionType::Button, "Button", false, "<Gamepad>/buttonSouth"},
      {"Player", "Fire", InputActionType::Button, "Button", false, "<Gamepad>/buttonWest"},
      {"Player", "Hyperspace", InputActionType::Button, "Button", false, "<Gamepad>/buttonEast"},
      {"Player", "Singularity", InputActionType::Button, "Button", false, "<Gamepad>/buttonNorth"},
      {"Player", "Magnet", InputActionType::Button, "Button", false, "<Gamepad>/leftShoulder"},
      {"Player", "Shield", InputActionType::Button, "Button", false, "<Gamepad>/rightShoulder"},
      {"Player", "Bomb", InputActionType::Button, "Button", false, "<Gamepad>/rightTrigger"},
      {"GUI", "Pause", InputActionType::Button, "Button", false, "<Gamepad>/start"},
  };
  Gamepad g;
  EXPECT_EQ(g.asset().name(), "Gamepad");
  ASSERT_EQ(g.asset().actionMaps().size(), 2u);
  EXPECT_EQ(g.asset().actionMaps()[0]->name(), "Player");
  EXPECT_EQ(g.asset().actionMaps()[1]->name(), "GUI");
  std::vector<InputAction*> actions = g.GetEnumerator();
  ASSERT_EQ(actions.size(), std::size(rows));
  ASSERT_EQ(g.bindings().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.action);
    InputAction& a = *actions[i];
    EXPECT_EQ(a.actionMap().name(), r.map);
    EXPECT_EQ(a.name(), r.action);
    EXPECT_EQ(a.type(), r.type);
    EXPECT_EQ(a.expectedControlType(), r.expected);
    EXPECT_EQ(a.wantsInitialStateCheck(), r.initial);
    // An action stores an index into the shared binding list, and each action here has one
    // binding.
    EXPECT_EQ(g.bindings()[static_cast<std::size_t>(a.bindingIndex())].path, r.path);
    EXPECT_EQ(g.FindAction(r.action), &a);
    EXPECT_TRUE(g.Contains(a));
  }
  Gamepad::PlayerActions p = g.Player();
  const std::vector<InputAction*> viewed = {&p.Rotation(),   &p.Speed(),       &p.Fire(),
                                            &p.Hyperspace(), &p.Singularity(), &p.Magnet(),
                                            &p.Shield(),     &p.Bomb(),        &g.GUI().Pause()};
  // Compares addresses, so the named accessors must return the asset's own actions and not copies.
  EXPECT_EQ(viewed, actions);
  EXPECT_EQ(&p.Get(), g.asset().FindActionMap("Player"));
  // The view converts to the map it stands for, so it can be passed where an InputActionMap is
  // expected.
  InputActionMap& asMap = g.GUI();
  EXPECT_EQ(&asMap, g.asset().FindActionMap("GUI"));
  EXPECT_FALSE(p.enabled());
  EXPECT_FALSE(g.GUI().enabled());
  EXPECT_TRUE(g.controlSchemes().empty());
  EXPECT_FALSE(g.bindingMask().has_value());
  EXPECT_FALSE(g.devices().has_value());
  // An action can be looked up by its bare name, as in the loop, or with the map's name in front.
  EXPECT_EQ(g.FindAction("GUI/Pause"), &g.GUI().Pause());
  // The misspelling is deliberate: with the flag set, an unknown name throws.
  EXPECT_THROW((void)g.FindAction("Pasue", true), std::invalid_argument);

  Gamepad other;
  // Every Gamepad builds its own actions, so an action of the same name from another copy does not
  // belong to this one.
  EXPECT_FALSE(g.Contains(other.Player().Fire()));
}

TEST_F(GamepadTest, OneEastPressReachesBothConsumersThroughTheirOwnCopies) {
  // The ship's own jump switches its whole copy; the hyperspace power-up only its "Player" map.
  GameObject& ship = scene->CreateObject("Ship");
  ship.AddComponent<Consumer>(j, "jump", Consumer::Switch::WholeCopy,
                              std::vector<std::string>{"Hyperspace"});
  GameObject& powerUp = scene->CreateObject("PowerUp");
  powerUp.AddComponent<Consumer>(j, "power-up", Consumer::Switch::PlayerOnly,
                                 std::vector<std::string>{"Hyperspace"});
  Step();
  Press(GamepadButton::East, true);
  // Each copy reports the same press separately; one copy does not use it up for the other.
  EXPECT_EQ(Frame(), (Lines{"jump: Hyperspace performed 1", "power-up: Hyperspace performed 1"}));
  Press(GamepadButton::East, false);
  // The release raises canceled, which these consumers do not listen to.
  EXPECT_EQ(Frame(), Lines{});

  // Switching one consumer off leaves the other's copy running.
  ship.SetActive(false);
  // Pressed again from the released state, so this is a new press and not the old one still held.
  Press(GamepadButton::East, true);
  EXPECT_EQ(Frame(), Lines{"power-up: Hyperspace performed 1"});
}

TEST_F(GamepadTest, InactiveConsumerGetsNothingAndTheHeldStickAtOnceWhenSwitchedOn) {
  GameObject& ship = scene->CreateObject("Ship");
  Turner& turner = ship.AddComponent<Turner>();
  ship.SetActive(false);
  // The stick moves twice while the map is off. Neither move may be delivered later; only the
  // position held at activation counts.
  GenericGamepad::SetControllerStick(kController, {0, 1});
  Step(3);
  GenericGamepad::SetControllerStick(kController, {-1, 0});
  Step(3);
  EXPECT_EQ(turner.calls, 0);
  EXPECT_EQ(turner.rotate, Vector2{});

  ship.SetActive(true);  // the stick is held at (-1, 0) and does not move again
  Step();
  EXPECT_EQ(turner.rotate, (Vector2{-1, 0}));
  // One call shows that the held stick was reported once and that the earlier position (0, 1) was
  // not replayed.
  EXPECT_EQ(turner.calls, 1);

  ship.SetActive(false);  // switching the map off cancels: the turning stops at once
  // Read without stepping a frame, so the cancel must have happened inside SetActive.
  EXPECT_EQ(turner.rotate, Vector2{});
}

TEST_F(GamepadTest, StartReachesOnlyTheCopyWhoseGUIMapIsOn) {
  GameObject& manager = scene->CreateObject("GameManager");
  manager.AddComponent<Consumer>(j, "manager", Consumer::Switch::WholeCopy,
                                 std::vector<std::string>{"Pause"});
  GameObject& ship = scene->CreateObject("Ship");
  // It listens to "Pause" on its own copy but enables only the "Player" map, so that listener must
  // stay silent.
  Consumer& thrust = ship.AddComponent<Consumer>(j, "thrust", Consumer::Switch::PlayerOnly,
                                                 std::vector<std::string>{"Pause"});
  PlayerRecorder everything(j, "thrust");
  thrust.gamepad.Player().AddCallbacks(&everything);
  Step();
  Press(GamepadButton::Start, true);
  EXPECT_EQ(Frame(), Lines{"manager: Pause performed 1"});
  Press(GamepadButton::Start, false);
  // Start is released in the same frame, but the manager hears only performed, so the journal
  // shows nothing but the ship's fire.
  Press(GamepadButton::West, true);  // the ship's map still works
  EXPECT_EQ(Frame(), (Lines{"thrust.OnFire Fire started 1", "thrust.OnFire Fire performed 1"}));
  thrust.gamepad.Player().RemoveCallbacks(&everything);  // the recorder dies before the scene
}

TEST_F(GamepadTest, AddAndRemoveCallbacksAreIdempotentAndSetCallbacksReplaces) {
  Gamepad g;
  PlayerRecorder first(j, "first"), second(j, "second");
  GUIRecorder gui(j);
  // Collected once up front: the actions belong to g, so these pointers stay valid while callbacks
  // are added and withdrawn.
  std::vector<InputAction*> player = {&g.Player().Rotation(),    &g.Player().Speed(),
                                      &g.Player().Fire(),        &g.Player().Hyperspace(),
                                      &g.Player().Singularity(), &g.Player().Magnet(),
                                      &g.Player().Shield(),      &g.Player().Bomb()};
  std::vector<InputAction*> pause = {&g.GUI().Pause()};

  g.Player().AddCallbacks(&first);
  EXPECT_EQ(Subscriptions(player), 24u);
  // A second registration of the same object must not double its listeners, or each event would
  // reach it twice.
  g.Player().AddCallbacks(&first);  // already registered
  g.Player().AddCallbacks(nullptr);
  g.Player().RemoveCallbacks(&second);  // never registered
  g.Player().RemoveCallbacks(nullptr);
  EXPECT_EQ(Subscriptions(player), 24u);
  EXPECT_EQ(Subscriptions(pause), 0u);
  g.GUI().AddCallbacks(&gui);
  g.GUI().AddCallbacks(&gui);
  EXPECT_EQ(Subscriptions(pause), 3u);

  g.Enable();
  Press(GamepadButton::West, true);
  GenericGamepad::SetControllerStick(kController, {1, 0});
  Press(GamepadButton::Start, true);
  // The lines follow the order of the actions in the asset, not the order of the presses: West was
  // pressed before the stick moved, yet "Rotation" comes first.
  EXPECT_EQ(Frame(), (Lines{"first.OnRotation Rotation started (1,0)",
                            "first.OnRotation Rotation performed (1,0)",
                            "first.OnFire Fire started 1", "first.OnFire Fire performed 1",
                            "OnPause Pause started 1", "OnPause Pause performed 1"}));

  g.Player().SetCallbacks(&second);  // first is withdrawn, second takes its place
  EXPECT_EQ(Subscriptions(player), 24u);
  Press(GamepadButton::West, false);
  // West was pressed while first was registered, but the release goes to second alone, which never
  // saw the started phase.
  EXPECT_EQ(Frame(), Lines{"second.OnFire Fire canceled 0"});

  g.Player().AddCallbacks(&first);
  // AddCallbacks keeps what is already there, so two objects make 2 × 24 = 48; SetCallbacks would
  // have left 24.
  EXPECT_EQ(Subscriptions(player), 48u);
  g.Player().RemoveCallbacks(&first);
  EXPECT_EQ(Subscriptions(player), 24u);
  g.Player().SetCallbacks(nullptr);  // withdraws all, adds nothing
  EXPECT_EQ(Subscriptions(player), 0u);
  g.GUI().RemoveCallbacks(&gui);
  EXPECT_EQ(Subscriptions(pause), 0u);
  Press(GamepadButton::West, true);
  EXPECT_EQ(Frame(), Lines{});
}

// Listener ids are counted per phase event, so a withdrawal that matched ids across phases
// would take a direct subscriber of one phase with it.
TEST_F(GamepadTest, WithdrawingCallbacksLeavesDirectListenersOfEveryPhase) {
  Gamepad g;
  PlayerRecorder recorder(j, "rec");
  GUIRecorder gui(j);
  auto direct = [this](const Gamepad::CallbackContext& c) {
    j.Add("direct " + testsupport::Describe(c));
  };
  g.Player().Fire().performed.AddListener(direct);
  g.GUI().Pause().canceled.AddListener(direct);
  // Each of the four ways to withdraw is tried in turn. They share the listeners added above, so
  // harm done by one of them shows in the frames below.
  const std::vector<std::function<void()>> withdrawals = {
      [&] { g.Player().RemoveCallbacks(&recorder); },
      [&] { g.Player().SetCallbacks(nullptr); },
      [&] { g.GUI().RemoveCallbacks(&gui); },
      [&] { g.GUI().SetCallbacks(nullptr); },
  };
  // Both objects are added in every round but only one is withdrawn; adding the other again has no
  // effect. Rounds 1 and 2 drop the recorder, rounds 3 and 4 the GUI one.
  for (const auto& withdraw : withdrawals) {
    g.Player().AddCallbacks(&recorder);
    g.GUI().AddCallbacks(&gui);
    withdraw();
  }
  // Left registered: the recorder (re-added after its last withdrawal), not the GUI one.
  g.Enable();
  Press(GamepadButton::West, true);
  Press(GamepadButton::Start, true);
  // The direct listener subscribed to performed before the recorder, so it is called first. It
  // does not hear started, and on "Pause" it hears only canceled, so pressing Start leaves no
  // line.
  EXPECT_EQ(Frame(), (Lines{"rec.OnFire Fire started 1", "direct Fire performed 1",
                            "rec.OnFire Fire performed 1"}));
  g.Player().RemoveCallbacks(&recorder);
  Press(GamepadButton::West, false);
  Press(GamepadButton::Start, false);
  // Both buttons are released, but the direct listener on "Fire" hears only performed, so "Pause"
  // alone gives a line.
  EXPECT_EQ(Frame(), (Lines{"direct Pause canceled 0"}));
  Press(GamepadButton::West, true);
  EXPECT_EQ(Frame(), (Lines{"direct Fire performed 1"}));
}

TEST_F(GamepadTest, OneCopysMapsAreSwitchedApart) {
  Gamepad g;
  testsupport::WatchAllPhases(g.Player().Fire(), j);
  testsupport::WatchAllPhases(g.GUI().Pause(), j);
  g.Enable();
  Press(GamepadButton::West, true);
  // Runs the press so that fire is held when its map goes off; the lines themselves are not of
  // interest.
  Frame();
  j.Clear();
  g.Player().Disable();  // cancels the held fire at once; the GUI map stays on
  // No frame has been stepped since the clear, so this line was written inside Disable.
  EXPECT_EQ(j.lines, Lines{"Fire canceled 0"});
  EXPECT_TRUE(g.GUI().enabled());
  Press(GamepadButton::West, false);
  Press(GamepadButton::West, true);
  Press(GamepadButton::Start, true);
  // West was released and pressed again as well, but its map is off, so only "Pause" reports.
  EXPECT_EQ(Frame(), (Lines{"Pause started 1", "Pause performed 1"}));
  g.Disable();
  EXPECT_FALSE(g.GUI().enabled());
  EXPECT_FALSE(g.Player().enabled());
}

TEST_F(GamepadTest, DisposeDestroysTheAssetWithoutCallbacksAndLaterUseThrows) {
  {
    Gamepad g;
    testsupport::WatchAllPhases(g.Player().Fire(), j);
    g.Enable();
    Press(GamepadButton::West, true);
    Frame();
    j.Clear();
    g.Dispose();
    g.Dispose();  // again: nothing
    // Fire was held, yet no canceled line appears: unlike Disable, disposing raises no callbacks.
    EXPECT_EQ(j.lines, Lines{});
    // The input system must not keep counting the maps of a destroyed asset as enabled.
    EXPECT_EQ(InputSystem::enabledMapCount(), 0);
    EXPECT_THROW((void)g.asset(), MissingReference);
    EXPECT_THROW((void)g.Player().Fire(), MissingReference);
    EXPECT_THROW(g.Enable(), MissingReference);
    PlayerRecorder late(j, "late");
    EXPECT_THROW(g.Player().AddCallbacks(&late), MissingReference);
  }

  // Disposed from inside one of its own callbacks: the rest of the frame runs on safely.
  Gamepad g;
  // Subscribed before the watcher below, so it runs first and the asset is gone before the
  // watcher's turn in the same event.
  g.Player().Fire().started.AddListener([&g](const Gamepad::CallbackContext&) { g.Dispose(); });
  testsupport::WatchAllPhases(g.Player().Fire(), j);
  g.Enable();
  // West is still held from the block above, so it is let go first to make the next line a new
  // press.
  Press(GamepadButton::West, false);
  Press(GamepadButton::West, true);
  EXPECT_EQ(Frame(), Lines{});  // the second listener was withdrawn with the asset
  // A further frame shows that nothing is delivered late from the disposed copy.
  EXPECT_EQ(Frame(), Lines{});
}

}  // namespace
