#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputTypes.h"

namespace platform {

class InputActionAsset;

// A named group of actions switched on and off together. Switching it off cancels the actions
// that are in progress at once (their canceled callbacks run inside Disable); destroying it
// raises nothing.
class InputActionMap {
 public:
  InputActionMap(InputActionAsset& asset, const InputActionMapDescription& description,
                 int firstBindingIndex);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;
  ~InputActionMap();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& id() const { return id_; }
  [[nodiscard]] InputActionAsset& asset() const { return *asset_; }
  [[nodiscard]] const std::vector<std::unique_ptr<InputAction>>& actions() const {
    return actions_;
  }
  [[nodiscard]] bool enabled() const { return enabled_; }

  void Enable();
  void Disable();

  // By name or identifier; throws std::invalid_argument when asked and absent.
  [[nodiscard]] InputAction* FindAction(std::string_view nameOrId,
                                        bool throwIfNotFound = false) const;

 private:
  friend class InputSystem;
  friend class InputActionAsset;
  // The input-actions phase for this map's actions.
  void Process();
  // Off without callbacks (the asset is being destroyed).
  void DisableSilently();

  InputActionAsset* asset_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  bool enabled_ = false;
};

}  // namespace platform
