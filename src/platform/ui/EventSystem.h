#pragma once

#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/internal/CanvasLayout.h"

union SDL_Event;

namespace platform {

class Canvas;
class Graphic;
class Selectable;

// Keys a focused text field reacts to.
enum class EditKey : std::uint8_t { Backspace, Enter, Escape };
// Focus moves by keyboard and gamepad: toward a side of the screen, or through the controls in
// reading order.
enum class NavDirection : std::uint8_t { Up, Down, Left, Right, Next, Previous };

// The interface's pointer and keyboard focus for one scene. SDL mouse and touch events reach it
// through the event pump (in the platform-events phase of the frame); tests inject pointer
// presses, moves and releases at screen positions. Hits are found front to back: canvases by
// sorting order (then creation order), inside a canvas later elements before earlier ones,
// skipping branches whose canvas groups do not block raycasts, graphics whose raycastTarget is
// off and anything outside a mask.
class EventSystem final : public SceneSystem {
 public:
  static constexpr int kMousePointerId = PointerEventData::kMousePointerId;

  explicit EventSystem(Scene& scene);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The active scene's event system (made on first use), or nullptr without a scene.
  [[nodiscard]] static EventSystem* current();

  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10;

  // Pointer input, screen pixels from the top-left.
  void PointerDown(Vector2 screen, int pointerId = kMousePointerId);
  void PointerMove(Vector2 screen, int pointerId = kMousePointerId);
  void PointerUp(Vector2 screen, int pointerId = kMousePointerId);
  // Down and up at one point.
  void Tap(Vector2 screen, int pointerId = kMousePointerId);
  // Down at from, moves in `steps` even steps to to, up there.
  void DragPointer(Vector2 from, Vector2 to, int steps = 8, int pointerId = kMousePointerId);
  // Typed text and editing keys for the focused field.
  void TextInput(std::string_view utf8);
  void PressEditKey(EditKey key);
  // Mouse, touch, text and editing-key events from SDL; others are ignored.
  void HandleEvent(const SDL_Event& event);

  struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
  };
  // Everything under the point, front first.
  void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
  // The front object under the point, or nullptr.
  [[nodiscard]] GameObject* Raycast(Vector2 screen);
  // Whether the point (or a pointer that is down or the mouse) is over an interface element
  // that takes the pointer; the game's touch controls ask before they act.
  [[nodiscard]] bool IsOverInterface(Vector2 screen);
  [[nodiscard]] bool IsPointerOverInterface(int pointerId = kMousePointerId) const;
  [[nodiscard]] bool IsAnyPointerOverInterface() const;

  // Keyboard focus: the selected control (an input field takes text while selected).
  [[nodiscard]] Selectable* selected() const;
  [[nodiscard]] GameObject* currentSelectedGameObject() const;
  void SetSelected(Selectable* selectable);
  // Moves the focus to the nearest control on that side (or the next one in reading order),
  // among the controls that can take it; with no focus yet, the first control in reading order
  // takes it. A focused control may use a side move itself (a slider steps its value).
  void Navigate(NavDirection direction);
  // Whether the focus shows (the last move came from the keyboard or a gamepad, not a press).
  [[nodiscard]] bool focusVisible() const { return focusVisible_; }
  // Presses the focused control, as Enter or the gamepad's south button do.
  void Submit();
  // Controls that can take the focus now, in reading order (top to bottom, left to right).
  [[nodiscard]] std::vector<Selectable*> NavigableControls() const;
  // Whether a focused field is taking text (keyboard game controls may step aside).
  [[nodiscard]] bool textInputActive() const { return textInput_; }
  void SetTextInputActive(bool on);

  // Runs one event on one object: every enabled component of it that handles the kind.
  static bool Execute(GameObject* object, PointerEventType type, PointerEventData& data);
  // The nearest object from start up that handles the kind, or nullptr.
  [[nodiscard]] static GameObject* GetEventHandler(GameObject* start, PointerEventType type);

 private:
  struct ObjectRef {
    GameObject* object = nullptr;
    LifeToken life;
    [[nodiscard]] GameObject* get() const { return object && life.alive() ? object : nullptr; }
  };
  struct Pointer {
    int id = kMousePointerId;
    Vector2 position, pressPosition;
    bool pressed = false, dragging = false, eligibleForClick = false;
    ObjectRef enter, press, rawPress, drag;
    std::vector<ObjectRef> hovered;
  };
  static ObjectRef Ref(GameObject* object);
  Pointer& PointerFor(int id);
  Pointer* FindPointer(int id);
  PointerEventData MakeData(const Pointer& p, GameObject* current);
  void UpdateHover(Pointer& p, GameObject* hit);
  void ProcessMove(Pointer& p, Vector2 screen, GameObject* hit);
  Vector2 WindowToScreen(unsigned windowId, float x, float y) const;

  Scene* scene_;
  int pumpHandler_ = 0;
  std::vector<Pointer> pointers_;
  Selectable* selected_ = nullptr;
  LifeToken selectedLife_;
  bool textInput_ = false;
  bool focusVisible_ = false;
  RootCanvasList canvases_;
  std::vector<LayoutMemo> memos_;  // one per canvas, in drawing order
  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
  std::vector<RaycastResult> hits_;
};

}  // namespace platform
