#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/IInputActionCollection.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

namespace quorvel {

// Every player action a gamepad can trigger, in the "Player" map (turning, thrust, fire,
// hyperspace and the four power-ups) and the "GUI" map (pause). Each component that reacts to
// input builds its own copy, subscribes to the phases it needs and switches the copy (or only
// its "Player" map) on and off with its own activation; copies share nothing.
class Gamepad final : public platform::IInputActionCollection {
 public:
  using CallbackContext = platform::InputAction::CallbackContext;

  static constexpr std::string_view kAssetName = "Gamepad";
  static constexpr std::string_view kPlayerMap = "Player";
  static constexpr std::string_view kGUIMap = "GUI";
  static constexpr std::string_view kRotation = "Rotation";
  static constexpr std::string_view kSpeed = "Speed";
  static constexpr std::string_view kFire = "Fire";
  static constexpr std::string_view kHyperspace = "Hyperspace";
  static constexpr std::string_view kSingularity = "Singularity";
  static constexpr std::string_view kMagnet = "Magnet";
  static constexpr std::string_view kShield = "Shield";
  static constexpr std::string_view kBomb = "Bomb";
  static constexpr std::string_view kPause = "Pause";

  // Handlers for every phase of every "Player" action, registered in one go.
  class IPlayerActions {
   public:
    virtual ~IPlayerActions() = default;
    virtual void OnRotation(const CallbackContext& context) = 0;
    virtual void OnSpeed(const CallbackContext& context) = 0;
    virtual void OnFire(const CallbackContext& context) = 0;
    virtual void OnHyperspace(const CallbackContext& context) = 0;
    virtual void OnSingularity(const CallbackContext& context) = 0;
    virtual void OnMagnet(const CallbackContext& context) = 0;
    virtual void OnShield(const CallbackContext& context) = 0;
    virtual void OnBomb(const CallbackContext& context) = 0;
  };

  // Handlers for every phase of the "GUI" action.
  class IGUIActions {
   public:
    virtual ~IGUIActions() = default;
    virtual void OnPause(const CallbackContext& context) = 0;
  };

  // A view of one copy's "Player" map; owns nothing.
  struct PlayerActions {
    Gamepad* m_Wrapper;

    explicit PlayerActions(Gamepad& wrapper) : m_Wrapper(&wrapper) {}
    [[nodiscard]] platform::InputAction& Rotation() const;
    [[nodiscard]] platform::InputAction& Speed() const;
    [[nodiscard]] platform::InputAction& Fire() const;
    [[nodiscard]] platform::InputAction& Hyperspace() const;
    [[nodiscard]] platform::InputAction& Singularity() const;
    [[nodiscard]] platform::InputAction& Magnet() const;
    [[nodiscard]] platform::InputAction& Shield() const;
    [[nodiscard]] platform::InputAction& Bomb() const;
    [[nodiscard]] platform::InputActionMap& Get() const;
    operator platform::InputActionMap&() const { return Get(); }  // NOLINT: as the map itself
    void Enable() const;
    void Disable() const;
    [[nodiscard]] bool enabled() const;
    // Null or already registered: ignored. Otherwise subscribes the instance to started,
    // performed and canceled of every action, in table order.
    void AddCallbacks(IPlayerActions* instance) const;
    void RemoveCallbacks(IPlayerActions* instance) const;
    // Withdraws every registered instance, then adds this one.
    void SetCallbacks(IPlayerActions* instance) const;
  };

  // A view of one copy's "GUI" map; owns nothing.
  struct GUIActions {
    Gamepad* m_Wrapper;

    explicit GUIActions(Gamepad& wrapper) : m_Wrapper(&wrapper) {}
    [[nodiscard]] platform::InputAction& Pause() const;
    [[nodiscard]] platform::InputActionMap& Get() const;
    operator platform::InputActionMap&() const { return Get(); }  // NOLINT: as the map itself
    void Enable() const;
    void Disable() const;
    [[nodiscard]] bool enabled() const;
    void AddCallbacks(IGUIActions* instance) const;
    void RemoveCallbacks(IGUIActions* instance) const;
    void SetCallbacks(IGUIActions* instance) const;
  };

  // Builds this copy's asset from the fixed description; both maps start switched off.
  Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;
  ~Gamepad() override;

  // The copy's own asset. Throws MissingReference after Dispose, as does every operation below.
  [[nodiscard]] platform::InputActionAsset& asset() const;
  [[nodiscard]] PlayerActions Player() { return PlayerActions(*this); }
  [[nodiscard]] GUIActions GUI() { return GUIActions(*this); }

  [[nodiscard]] std::span<const platform::InputBinding> bindings() const override;
  [[nodiscard]] platform::InputAction* FindAction(std::string_view actionNameOrId,
                                                  bool throwIfNotFound) const override;
  [[nodiscard]] platform::InputAction* FindAction(std::string_view actionNameOrId) const {
    return FindAction(actionNameOrId, false);
  }
  [[nodiscard]] int FindBinding(const platform::InputBinding& mask,
                                platform::InputAction*& action) const override;
  [[nodiscard]] const std::optional<platform::InputBinding>& bindingMask() const override;
  void SetBindingMask(std::optional<platform::InputBinding> mask) override;
  [[nodiscard]] const std::optional<DeviceList>& devices() const override;
  void SetDevices(std::optional<DeviceList> devices) override;
  [[nodiscard]] std::span<const platform::InputControlScheme> controlSchemes() const override;
  [[nodiscard]] bool Contains(const platform::InputAction& action) const override;
  // Both maps of this copy.
  void Enable() override;
  void Disable() override;
  [[nodiscard]] std::vector<platform::InputAction*> GetEnumerator() const override;
  // Destroys this copy's asset (its maps go off without callbacks); a second call does nothing.
  void Dispose();

  // The fixed description the constructor builds from.
  [[nodiscard]] static platform::InputActionAssetDescription Description();

 private:
  // Each subscription with the phase event it was made on: ids are counted per event, so the
  // same id on another phase belongs to someone else.
  using PhaseEvent = platform::Event<const CallbackContext&>;
  using Subscriptions = std::vector<std::pair<PhaseEvent*, platform::ListenerId>>;

  void ThrowIfDisposed() const;
  [[nodiscard]] platform::InputAction& Action(platform::InputAction* action) const;
  [[nodiscard]] platform::InputActionMap& Map(platform::InputActionMap* map) const;
  [[nodiscard]] std::vector<platform::InputAction*> PlayerActionList() const;
  static void Withdraw(Subscriptions& subscriptions);

  std::unique_ptr<platform::InputActionAsset> asset_;

  platform::InputActionMap* m_Player;
  std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
  platform::InputAction* m_Player_Rotation;
  platform::InputAction* m_Player_Speed;
  platform::InputAction* m_Player_Fire;
  platform::InputAction* m_Player_Hyperspace;
  platform::InputAction* m_Player_Singularity;
  platform::InputAction* m_Player_Magnet;
  platform::InputAction* m_Player_Shield;
  platform::InputAction* m_Player_Bomb;

  platform::InputActionMap* m_GUI;
  std::vector<IGUIActions*> m_GUIActionsCallbackInterfaces;
  platform::InputAction* m_GUI_Pause;

  // What each registered instance is subscribed to, so the same subscriptions can be withdrawn.
  std::map<const IPlayerActions*, Subscriptions> playerSubscriptions_;
  std::map<const IGUIActions*, Subscriptions> guiSubscriptions_;
};

}  // namespace quorvel
