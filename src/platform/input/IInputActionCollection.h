#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/input/InputTypes.h"

namespace platform {

class InputAction;

// A set of actions that can be looked up, filtered, switched on and off together and walked.
class IInputActionCollection {
 public:
  using DeviceList = std::vector<const InputDevice*>;

  virtual ~IInputActionCollection() = default;

  [[nodiscard]] virtual std::span<const InputBinding> bindings() const = 0;
  // By "name", "map/name" or identifier; nothing (or a throw, if asked) when absent.
  [[nodiscard]] virtual InputAction* FindAction(std::string_view actionNameOrId,
                                                bool throwIfNotFound) const = 0;
  // Index of the first binding the mask matches, with its action; -1 and null when none does.
  [[nodiscard]] virtual int FindBinding(const InputBinding& mask, InputAction*& action) const = 0;
  [[nodiscard]] virtual const std::optional<InputBinding>& bindingMask() const = 0;
  // Only bindings that match the mask read their controls; the others stay at rest.
  virtual void SetBindingMask(std::optional<InputBinding> mask) = 0;
  [[nodiscard]] virtual const std::optional<DeviceList>& devices() const = 0;
  // Bindings read only devices in the list (when there is one).
  virtual void SetDevices(std::optional<DeviceList> devices) = 0;
  [[nodiscard]] virtual std::span<const InputControlScheme> controlSchemes() const = 0;
  [[nodiscard]] virtual bool Contains(const InputAction& action) const = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // Every action, map by map.
  [[nodiscard]] virtual std::vector<InputAction*> GetEnumerator() const = 0;
};

}  // namespace platform
