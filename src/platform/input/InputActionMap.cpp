/*
 * Switches a group of actions as one and keeps the input system's list of enabled maps in step
 * with its own flag. Callbacks raised from here may call Enable or Disable again, so the flag
 * changes before any action is told, and the loops that can raise callbacks test it again before
 * each action.
 */
#include "platform/input/InputActionMap.h"

#include <stdexcept>

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"

namespace platform {

InputActionMap::InputActionMap(InputActionAsset& asset,
                               const InputActionMapDescription& description, int firstBindingIndex)
    : asset_(&asset), name_(description.name), id_(description.id) {
  // Counts on from the map's offset in the asset's binding list, in description order.
  int index = firstBindingIndex;
  for (const InputActionDescription& a : description.actions) {
    std::optional<GamepadControl> control = GenericGamepad::FindControl(a.binding);
    if (!control) throw std::invalid_argument("unknown control '" + a.binding + "'");
    actions_.push_back(std::make_unique<InputAction>(*this, a, index++, *control));
  }
}

InputActionMap::~InputActionMap() {
  // Takes the map out of the input system's list, which holds plain pointers and would otherwise
  // keep a dangling one.
  DisableSilently();
}

void InputActionMap::Enable() {
  if (enabled_) return;
  enabled_ = true;
  for (const auto& a : actions_) a->OnMapEnabled();
  InputSystem::Register(this);
}

void InputActionMap::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  InputSystem::Unregister(this);
  for (const auto& a : actions_) {
    // That nested Enable has already readied every action, so canceling the rest here would
    // disable actions of an enabled map.
    if (enabled_) return;  // a canceled callback switched the map back on
    a->OnMapDisabled(true);
  }
}

void InputActionMap::DisableSilently() {
  if (!enabled_) return;
  enabled_ = false;
  InputSystem::Unregister(this);
  for (const auto& a : actions_) a->OnMapDisabled(false);
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& a : actions_)
    if (a->name() == nameOrId || (!a->id().empty() && a->id() == nameOrId)) return a.get();
  if (throwIfNotFound) {
    throw std::invalid_argument("no input action '" + std::string(nameOrId) + "' in map '" + name_ +
                                "'");
  }
  return nullptr;
}

void InputActionMap::Process() {
  for (const auto& a : actions_) {
    if (!enabled_) return;  // a callback switched the map off
    a->Process();
  }
}

}  // namespace platform
