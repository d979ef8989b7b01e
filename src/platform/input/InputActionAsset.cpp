/*
 * Builds the maps and one flat binding list from a description, then answers lookups and switches
 * the maps on and off. A binding's position in that list ties everything together: the constructor
 * numbers the actions across maps, and FindBinding and IsBindingActive work from that number. The
 * mask and device list are consulted when IsBindingActive is asked, so the setters need not touch
 * the maps.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/GenericGamepad.h"

namespace platform {

InputActionAsset::InputActionAsset(const InputActionAssetDescription& description)
    : name_(description.name) {
  // Checks every path before any map is built. The push order, map by map and action by action,
  // must match the numbering below, or actions would point at other actions' bindings.
  for (const InputActionMapDescription& map : description.maps) {
    for (const InputActionDescription& action : map.actions) {
      if (!GenericGamepad::FindControl(action.binding)) {
        throw std::invalid_argument("input action '" + map.name + "/" + action.name +
                                    "' is bound to an unknown control '" + action.binding + "'");
      }
      bindings_.push_back({action.binding, action.name, {}, {}});
    }
  }
  // Maps of 3 and 2 actions get first indices 0 and 3, so the second map's actions hold bindings 3
  // and 4.
  int first = 0;
  for (const InputActionMapDescription& map : description.maps) {
    maps_.push_back(std::make_unique<InputActionMap>(*this, map, first));
    first += static_cast<int>(map.actions.size());
  }
}

InputActionAsset::~InputActionAsset() {
  DetachSilently();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool throwIfNotFound) const {
  // An empty identifier counts as none. Name and identifier are tested together per map, so an
  // earlier map's identifier beats a later map's name.
  for (const auto& map : maps_)
    if (map->name() == nameOrId || (!map->id().empty() && map->id() == nameOrId)) return map.get();
  if (throwIfNotFound)
    throw std::invalid_argument("no action map '" + std::string(nameOrId) + "' in '" + name_ + "'");
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view actionNameOrId,
                                          bool throwIfNotFound) const {
  // "Map/Action" is split at the first slash and looked up in that map alone; a bare name takes
  // the first match in map order. The inner lookups don't throw, so the error below carries the
  // full text asked for.
  std::size_t slash = actionNameOrId.find('/');
  if (slash != std::string_view::npos) {
    if (InputActionMap* map = FindActionMap(actionNameOrId.substr(0, slash)))
      if (InputAction* a = map->FindAction(actionNameOrId.substr(slash + 1))) return a;
  } else {
    for (const auto& map : maps_)
      if (InputAction* a = map->FindAction(actionNameOrId)) return a;
  }
  if (throwIfNotFound) {
    throw std::invalid_argument("no input action '" + std::string(actionNameOrId) + "' in '" +
                                name_ + "'");
  }
  return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
  // Cleared first, so a miss returns -1 with a null action.
  action = nullptr;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (!mask.Matches(bindings_[i])) continue;
    for (InputAction* a : GetEnumerator())
      if (a->bindingIndex() == static_cast<int>(i)) action = a;
    return static_cast<int>(i);
  }
  return -1;
}

bool InputActionAsset::Contains(const InputAction& action) const {
  return &action.actionMap().asset() == this;
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

std::vector<InputAction*> InputActionAsset::GetEnumerator() const {
  std::vector<InputAction*> all;
  for (const auto& map : maps_)
    for (const auto& a : map->actions()) all.push_back(a.get());
  return all;
}

bool InputActionAsset::IsBindingActive(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= bindings_.size()) return false;
  // An unset mask or device list restricts nothing, whereas a device list that is set but empty
  // excludes every binding.
  if (bindingMask_ && !bindingMask_->Matches(bindings_[static_cast<std::size_t>(index)]))
    return false;
  if (devices_) {
    const InputDevice* pad = &GenericGamepad::device();
    if (std::find(devices_->begin(), devices_->end(), pad) == devices_->end()) return false;
  }
  return true;
}

void InputActionAsset::DetachSilently() {
  for (const auto& map : maps_) {
    // Switching off comes first and takes the map out of the input system's list, so an Update
    // pass already running skips it.
    map->DisableSilently();
    for (const auto& a : map->actions()) {
      a->started.RemoveAllListeners();
      a->performed.RemoveAllListeners();
      a->canceled.RemoveAllListeners();
    }
  }
}

}  // namespace platform
