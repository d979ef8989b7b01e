#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/IInputActionCollection.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputTypes.h"

namespace platform {

// A set of action maps built once from a fixed description. Every binding path must name a
// control of the generic gamepad; an unknown path is an error at construction.
class InputActionAsset final : public IInputActionCollection {
 public:
  explicit InputActionAsset(const InputActionAssetDescription& description);
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;
  ~InputActionAsset() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const {
    return maps_;
  }
  // By name or identifier; throws std::invalid_argument when asked and absent.
  [[nodiscard]] InputActionMap* FindActionMap(std::string_view nameOrId,
                                              bool throwIfNotFound = false) const;

  [[nodiscard]] std::span<const InputBinding> bindings() const override { return bindings_; }
  [[nodiscard]] InputAction* FindAction(std::string_view actionNameOrId,
                                        bool throwIfNotFound) const override;
  [[nodiscard]] InputAction* FindAction(std::string_view actionNameOrId) const {
    return FindAction(actionNameOrId, false);
  }
  [[nodiscard]] int FindBinding(const InputBinding& mask, InputAction*& action) const override;
  [[nodiscard]] const std::optional<InputBinding>& bindingMask() const override {
    return bindingMask_;
  }
  void SetBindingMask(std::optional<InputBinding> mask) override { bindingMask_ = std::move(mask); }
  [[nodiscard]] const std::optional<DeviceList>& devices() const override { return devices_; }
  void SetDevices(std::optional<DeviceList> devices) override { devices_ = std::move(devices); }
  [[nodiscard]] std::span<const InputControlScheme> controlSchemes() const override {
    return controlSchemes_;
  }
  [[nodiscard]] bool Contains(const InputAction& action) const override;
  void Enable() override;
  void Disable() override;
  [[nodiscard]] std::vector<InputAction*> GetEnumerator() const override;

  // Whether the binding at index reads its control under the current mask and device list.
  [[nodiscard]] bool IsBindingActive(int index) const;
  // Every map off without raising callbacks and every listener dropped, so nothing more comes
  // from this asset (before its destruction, which may wait for the running callbacks).
  void DetachSilently();

 private:
  friend class InputActionMap;
  std::string name_;
  std::vector<InputBinding> bindings_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputControlScheme> controlSchemes_;
  std::optional<InputBinding> bindingMask_;
  std::optional<DeviceList> devices_;
};

}  // namespace platform
