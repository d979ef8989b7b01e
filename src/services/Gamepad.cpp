/*
 * Builds a private input asset from a fixed description, caches raw pointers to its maps and
 * actions, and lets callers reach them through the two view structs. The wrapper owns the asset,
 * and an empty asset_ is the one sign that it was disposed, so access to the cached pointers goes
 * through a check first. Registering a callback object records each subscription it gets, event
 * and id together, and withdrawing replays that record. The interface methods further down forward
 * to the asset after the same check.
 */
#include "services/Gamepad.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"

namespace quorvel {

using platform::InputAction;
using platform::InputActionAssetDescription;
using platform::InputActionMap;
using platform::InputActionType;

namespace {

constexpr std::string_view kButtonControl = "Button";

// Covers the actions that share the button type, expected control and flag; Rotation differs in
// all three and is therefore written out in Description.
platform::InputActionDescription Button(std::string_view name, std::string_view path) {
  return {std::string(name),           InputActionType::Button,
          std::string(kButtonControl), false,
          std::string(path),           {}};
}

// Subscribes one handler to the three phases of an action, in the order started, performed,
// canceled.
template <class Subs>
void SubscribeAll(Subs& subs, InputAction& action,
                  std::function<void(const InputAction::CallbackContext&)> handler) {
  // The container type is a template parameter because Gamepad::Subscriptions is private and
  // cannot be named in this free function, only deduced. The handler is passed to each phase in
  // turn, so one call adds three records.
  for (auto* phase : {&action.started, &action.performed, &action.canceled}) {
    subs.emplace_back(phase, phase->AddListener(handler));
  }
}

}  // namespace

// The constructor looks maps and actions up by the same name constants used here, so an action
// added to this description also needs a cached pointer, an accessor and, for the player map, a
// place in the handler order.
InputActionAssetDescription Gamepad::Description() {
  InputActionAssetDescription d;
  d.name = std::string(kAssetName);
  d.maps.push_back(
      {std::string(kPlayerMap),
       {
           {std::string(kRotation), InputActionType::Value, "", true, "<Gamepad>/leftStick", {}},
           Button(kSpeed, "<Gamepad>/buttonSouth"),
           Button(kFire, "<Gamepad>/buttonWest"),
           Button(kHyperspace, "<Gamepad>/buttonEast"),
           Button(kSingularity, "<Gamepad>/buttonNorth"),
           Button(kMagnet, "<Gamepad>/leftShoulder"),
           Button(kShield, "<Gamepad>/rightShoulder"),
           Button(kBomb, "<Gamepad>/rightTrigger"),
       },
       {}});
  d.maps.push_back({std::string(kGUIMap), {Button(kPause, "<Gamepad>/start")}, {}});
  return d;
}

// Members are initialized in the order the class declares them, not the order written here: asset_
// must stay declared before the maps, and each map before its actions, because every lookup reads
// the one before it.
Gamepad::Gamepad()
    : asset_(std::make_unique<platform::InputActionAsset>(Description())),
      m_Player(asset_->FindActionMap(kPlayerMap, true)),
      m_Player_Rotation(m_Player->FindAction(kRotation, true)),
      m_Player_Speed(m_Player->FindAction(kSpeed, true)),
      m_Player_Fire(m_Player->FindAction(kFire, true)),
      m_Player_Hyperspace(m_Player->FindAction(kHyperspace, true)),
      m_Player_Singularity(m_Player->FindAction(kSingularity, true)),
      m_Player_Magnet(m_Player->FindAction(kMagnet, true)),
      m_Player_Shield(m_Player->FindAction(kShield, true)),
      m_Player_Bomb(m_Player->FindAction(kBomb, true)),
      m_GUI(asset_->FindActionMap(kGUIMap, true)),
      m_GUI_Pause(m_GUI->FindAction(kPause, true)) {}

Gamepad::~Gamepad() = default;

// Dispose leaves the cached map and action pointers set, so they cannot be tested for null
// themselves; the asset stands in for all of them.
void Gamepad::ThrowIfDisposed() const {
  if (!asset_) throw platform::MissingReference("the Gamepad's input actions were disposed");
}

platform::InputActionAsset& Gamepad::asset() const {
  ThrowIfDisposed();
  return *asset_;
}

// The argument is only copied before the check, so passing a stale cached pointer after Dispose
// ends in the exception and not in a dereference.
InputAction& Gamepad::Action(InputAction* action) const {
  ThrowIfDisposed();
  return *action;
}

InputActionMap& Gamepad::Map(InputActionMap* map) const {
  ThrowIfDisposed();
  return *map;
}

// This order is matched by position with kHandlers in AddCallbacks; both lists must change
// together.
std::vector<InputAction*> Gamepad::PlayerActionList() const {
  ThrowIfDisposed();
  return {m_Player_Rotation,    m_Player_Speed,  m_Player_Fire,   m_Player_Hyperspace,
          m_Player_Singularity, m_Player_Magnet, m_Player_Shield, m_Player_Bomb};
}

// Each id is removed from the event it was issued by. The recorded events live inside the asset's
// actions, so this may run only while the asset exists.
void Gamepad::Withdraw(Subscriptions& subscriptions) {
  for (auto& [phase, id] : subscriptions) phase->RemoveListener(id);
  subscriptions.clear();
}

std::span<const platform::InputBinding> Gamepad::bindings() const {
  return asset().bindings();
}

InputAction* Gamepad::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
  return asset().FindAction(actionNameOrId, throwIfNotFound);
}

int Gamepad::FindBinding(const platform::InputBinding& mask, InputAction*& action) const {
  return asset().FindBinding(mask, action);
}

const std::optional<platform::InputBinding>& Gamepad::bindingMask() const {
  return asset().bindingMask();
}

void Gamepad::SetBindingMask(std::optional<platform::InputBinding> mask) {
  asset().SetBindingMask(std::move(mask));
}

const std::optional<Gamepad::DeviceList>& Gamepad::devices() const {
  return asset().devices();
}

void Gamepad::SetDevices(std::optional<DeviceList> devices) {
  asset().SetDevices(std::move(devices));
}

std::span<const platform::InputControlScheme> Gamepad::controlSchemes() const {
  return asset().controlSchemes();
}

bool Gamepad::Contains(const InputAction& action) const {
  return asset().Contains(action);
}

void Gamepad::Enable() {
  asset().Enable();
}

void Gamepad::Disable() {
  asset().Disable();
}

std::vector<InputAction*> Gamepad::GetEnumerator() const {
  return asset().GetEnumerator();
}

// The registration lists and records are dropped without removing listeners one by one, since the
// events they point to go with the asset. With the lists empty, a later RemoveCallbacks finds
// nothing and returns without touching those events.
void Gamepad::Dispose() {
  if (!asset_) return;
  m_PlayerActionsCallbackInterfaces.clear();
  m_GUIActionsCallbackInterfaces.clear();
  playerSubscriptions_.clear();
  guiSubscriptions_.clear();
  // Deferred when a callback of this very copy is running.
  platform::InputSystem::DestroyAsset(std::move(asset_));
}

// --- Player ----------------------------------------------------------------------------------

InputAction& Gamepad::PlayerActions::Rotation() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Rotation);
}
InputAction& Gamepad::PlayerActions::Speed() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Speed);
}
InputAction& Gamepad::PlayerActions::Fire() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Fire);
}
InputAction& Gamepad::PlayerActions::Hyperspace() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Hyperspace);
}
InputAction& Gamepad::PlayerActions::Singularity() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Singularity);
}
InputAction& Gamepad::PlayerActions::Magnet() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Magnet);
}
InputAction& Gamepad::PlayerActions::Shield() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Shield);
}
InputAction& Gamepad::PlayerActions::Bomb() const {
  return m_Wrapper->Action(m_Wrapper->m_Player_Bomb);
}
InputActionMap& Gamepad::PlayerActions::Get() const {
  return m_Wrapper->Map(m_Wrapper->m_Player);
}
void Gamepad::PlayerActions::Enable() const {
  Get().Enable();
}
void Gamepad::PlayerActions::Disable() const {
  Get().Disable();
}
bool Gamepad::PlayerActions::enabled() const {
  return Get().enabled();
}

// The instance is not owned: the subscribed handlers keep its raw pointer, so it must outlive its
// registration or be removed first.
void Gamepad::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
  Gamepad& g = *m_Wrapper;
  auto& list = g.m_PlayerActionsCallbackInterfaces;
  if (instance == nullptr || std::find(list.begin(), list.end(), instance) != list.end()) return;
  // Fetching the actions throws on a disposed copy, and doing it before push_back means a failed
  // call leaves no half-made registration.
  std::vector<InputAction*> actions = g.PlayerActionList();
  list.push_back(instance);
  using Handler = void (IPlayerActions::*)(const CallbackContext&);
  // Entry i handles action i of PlayerActionList: index 2 pairs Fire with OnFire.
  static constexpr Handler kHandlers[] = {
      &IPlayerActions::OnRotation,   &IPlayerActions::OnSpeed,       &IPlayerActions::OnFire,
      &IPlayerActions::OnHyperspace, &IPlayerActions::OnSingularity, &IPlayerActions::OnMagnet,
      &IPlayerActions::OnShield,     &IPlayerActions::OnBomb,
  };
  Subscriptions& subs = g.playerSubscriptions_[instance];
  for (std::size_t i = 0; i < actions.size(); ++i) {
    Handler h = kHandlers[i];
    // Eight actions with three phases each leave 24 records for one instance.
    SubscribeAll(subs, *actions[i], [instance, h](const CallbackContext& c) { (instance->*h)(c); });
  }
}

void Gamepad::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
  Gamepad& g = *m_Wrapper;
  auto& list = g.m_PlayerActionsCallbackInterfaces;
  auto it = std::find(list.begin(), list.end(), instance);
  if (instance == nullptr || it == list.end()) return;
  list.erase(it);
  // AddCallbacks created this entry together with the list element, so the lookup finds the
  // existing record here.
  Withdraw(g.playerSubscriptions_[instance]);
  g.playerSubscriptions_.erase(instance);
}

// Passing null simply clears all registrations. An instance that was already registered is
// subscribed afresh, because the list is emptied before AddCallbacks looks for duplicates.
void Gamepad::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  Gamepad& g = *m_Wrapper;
  // The explicit check is needed because AddCallbacks returns early on null, before anything in it
  // would throw.
  g.ThrowIfDisposed();
  for (auto& [registered, subs] : g.playerSubscriptions_) Withdraw(subs);
  g.playerSubscriptions_.clear();
  g.m_PlayerActionsCallbackInterfaces.clear();
  AddCallbacks(instance);
}

// --- GUI -------------------------------------------------------------------------------------

InputAction& Gamepad::GUIActions::Pause() const {
  return m_Wrapper->Action(m_Wrapper->m_GUI_Pause);
}
InputActionMap& Gamepad::GUIActions::Get() const {
  return m_Wrapper->Map(m_Wrapper->m_GUI);
}
void Gamepad::GUIActions::Enable() const {
  Get().Enable();
}
void Gamepad::GUIActions::Disable() const {
  Get().Disable();
}
bool Gamepad::GUIActions::enabled() const {
  return Get().enabled();
}

// Follows the same scheme as the player map with a single action, so one instance holds three
// records.
void Gamepad::GUIActions::AddCallbacks(IGUIActions* instance) const {
  Gamepad& g = *m_Wrapper;
  auto& list = g.m_GUIActionsCallbackInterfaces;
  if (instance == nullptr || std::find(list.begin(), list.end(), instance) != list.end()) return;
  // Resolved before the list changes, so a disposed copy throws with nothing registered.
  InputAction& pause = Pause();
  list.push_back(instance);
  SubscribeAll(g.guiSubscriptions_[instance], pause,
               [instance](const CallbackContext& c) { instance->OnPause(c); });
}

void Gamepad::GUIActions::RemoveCallbacks(IGUIActions* instance) const {
  Gamepad& g = *m_Wrapper;
  auto& list = g.m_GUIActionsCallbackInterfaces;
  auto it = std::find(list.begin(), list.end(), instance);
  if (instance == nullptr || it == list.end()) return;
  list.erase(it);
  // The listeners must be withdrawn before the record is erased, as it holds the only copy of
  // their ids.
  Withdraw(g.guiSubscriptions_[instance]);
  g.guiSubscriptions_.erase(instance);
}

void Gamepad::GUIActions::SetCallbacks(IGUIActions* instance) const {
  Gamepad& g = *m_Wrapper;
  g.ThrowIfDisposed();
  // Withdraw empties each record but keeps its map entry, which leaves the map intact during the
  // loop; the entries go in the clear that follows.
  for (auto& [registered, subs] : g.guiSubscriptions_) Withdraw(subs);
  g.guiSubscriptions_.clear();
  g.m_GUIActionsCallbackInterfaces.clear();
  AddCallbacks(instance);
}

}  // namespace quorvel
