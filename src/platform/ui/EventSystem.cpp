/*
 * Turns SDL input into pointer, focus and text events on the objects of one scene. HandleEvent
 * converts coordinates and calls the same public methods that code can call directly. Each pointer
 * method raycasts, updates the hover chain, then sends events to the nearest ancestor that handles
 * them, with the press and drag targets remembered per pointer between down and up. Focus is a
 * separate state, set by presses and by Navigate, and it receives submits, text and editing keys.
 * Handlers may destroy objects at any moment, so stored objects are paired with life tokens and
 * read through get() or selected().
 */
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/EventPump.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/internal/Guard.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/internal/UiKinds.h"

namespace platform {
namespace {

const char* CallName(PointerEventType t) {
  switch (t) {
    case PointerEventType::PointerEnter:
      return "OnPointerEnter";
    case PointerEventType::PointerExit:
      return "OnPointerExit";
    case PointerEventType::PointerDown:
      return "OnPointerDown";
    case PointerEventType::PointerUp:
      return "OnPointerUp";
    case PointerEventType::PointerClick:
      return "OnPointerClick";
    case PointerEventType::BeginDrag:
      return "OnBeginDrag";
    case PointerEventType::Drag:
      return "OnDrag";
    case PointerEventType::EndDrag:
      return "OnEndDrag";
  }
  return "OnPointerEvent";
}

// A component takes an event only if it is a PointerHandler, is active and enabled, and accepts
// this kind. Execute and GetEventHandler share this test, so an object found by the second has a
// component for the first to run.
PointerHandler* HandlerOf(Component* c, PointerEventType type) {
  auto* h = dynamic_cast<PointerHandler*>(c);
  return h && c->isActiveAndEnabled() && h->HandlesPointer(type) ? h : nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(&scene) {
  pumpHandler_ = EventPump::AddHandler([this](const SDL_Event& e) { HandleEvent(e); });
}

EventSystem::~EventSystem() {
  // The pump's handler captures this, so it must be removed before the object goes away.
  EventPump::RemoveHandler(pumpHandler_);
  if (textInput_) Keyboard::SetTextEntry(false);
  if (textInput_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

EventSystem* EventSystem::current() {
  Engine* engine = Engine::TryCurrent();
  Scene* scene = engine ? engine->activeScene() : nullptr;
  return scene ? &scene->System<EventSystem>() : nullptr;
}

// The life token is borrowed from a component, the RectTransform if there is one. An object
// without components yields an empty reference, whose get() returns nullptr.
EventSystem::ObjectRef EventSystem::Ref(GameObject* object) {
  ObjectRef r;
  if (!object || object->components().empty()) return r;
  r.object = object;
  const Component* anchor = object->GetComponent<RectTransform>();
  if (!anchor) anchor = object->components().front().get();
  r.life = anchor->lifeToken();
  return r;
}

// Dispatch ------------------------------------------------------------------------------------

bool EventSystem::Execute(GameObject* object, PointerEventType type, PointerEventData& data) {
  if (!object || object->destroyed()) return false;
  bool any = false;
  const auto& comps = object->components();
  // Loops by index and rereads the size each time, because a handler may add components and so
  // invalidate iterators.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    PointerHandler* h = HandlerOf(c, type);
    if (!h) continue;
    // The result tells that a handler was found, not how its call went.
    any = true;
    RunGuarded(*c, CallName(type), [&] { h->OnPointerEvent(type, data); });
  }
  return any;
}

GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEventType type) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    for (const auto& c : o.components())
      if (HandlerOf(c.get(), type)) return &o;
  }
  return nullptr;
}

// Raycasts ------------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  const std::vector<Canvas*>& canvases = canvases_.Get(*scene_);
  // Grows but never shrinks, so each slot keeps its memo between raycasts. Slots follow drawing
  // order although the loop runs backwards: with three canvases, the first pass uses slot 2.
  if (memos_.size() < canvases.size()) memos_.resize(canvases.size());
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    nodes_.clear();
    graphics_.clear();
    CanvasLayout::Build(**it, memos_[static_cast<std::size_t>(canvases.rend() - it - 1)], nodes_,
                        graphics_);
    for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
      if (!n->blocksRaycasts) continue;
      if (n->clipped && !Contains(n->clip, screen)) continue;
      // The transform is inverted at most once per node, and only when some graphic in it can be
      // hit.
      bool inverted = false;
      Vector2 local;
      for (int i = 0; i < n->graphicCount; ++i) {
        Graphic* g = graphics_[static_cast<std::size_t>(n->firstGraphic + i)];
        if (!g->raycastTarget || !g->enabled()) continue;
        if (!inverted) {
          local = n->toScreen.Inverse().Apply(screen);
          inverted = true;
        }
        if (!g->HitTest(local, *n)) continue;
        out.push_back({n->object, g, *it});
        // One hit is enough, so an object with several graphics appears once per canvas pass.
        break;
      }
    }
  }
}

GameObject* EventSystem::Raycast(Vector2 screen) {
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

bool EventSystem::IsOverInterface(Vector2 screen) {
  return Raycast(screen) != nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
  // Answers from the hover state left by the pointer's last event and makes no new raycast. An
  // unknown pointer counts as not over anything.
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) return p.enter.get() != nullptr;
  return false;
}

bool EventSystem::IsAnyPointerOverInterface() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const Pointer& p) { return p.enter.get() != nullptr; });
}

// Focus ---------------------------------------------------------------------------------------

Selectable* EventSystem::selected() const {
  return selected_ && selectedLife_.alive() ? selected_ : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  Selectable* s = selected();
  return s ? &s->gameObject() : nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
  Selectable* old = selected();
  if (old == s) {
    // Selecting again lets a control that turned down focus (a read-only field) try anew.
    if (s) RunGuarded(*s, "OnSelect", [&] { s->OnSelect(); });
    return;
  }
  // Focus is emptied before OnDeselect runs, so the handler sees no selection, and a selection it
  // makes itself can be told apart below.
  selected_ = nullptr;
  selectedLife_ = {};
  if (old) RunGuarded(*old, "OnDeselect", [&] { old->OnDeselect(); });
  if (!s || selected()) return;  // a deselect handler may have picked another
  selected_ = s;
  selectedLife_ = s->lifeToken();
  RunGuarded(*s, "OnSelect", [&] { s->OnSelect(); });
}

void EventSystem::SetTextInputActive(bool on) {
  if (on == textInput_) return;
  // The flag and the keyboard state change even without SDL video. Only the calls to SDL itself
  // depend on it.
  textInput_ = on;
  Keyboard::SetTextEntry(on);  // the keyboard pad and the game's keys stand down meanwhile
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void EventSystem::TextInput(std::string_view utf8) {
  if (Selectable* s = selected()) RunGuarded(*s, "OnTextInput", [&] { s->OnTextInput(utf8); });
}

namespace {

Vector2 Centre(const RectF& r) {
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

// Raycasts once per candidate control, so the cost grows with the number of controls. The raycast
// fills the shared scratch buffers, which is why this const method has to cast constness away.
std::vector<Selectable*> EventSystem::NavigableControls() const {
  struct Found {
    Selectable* control;
    Vector2 centre;
  };
  std::vector<Found> found;
  const Vector2 screen = Canvas::screenSize();
  for (Selectable* s : scene_->FindObjectsOfType<Selectable>()) {
    if (!s->navigable || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    if (!CanvasGroup::AllowsRaycasts(s->gameObject())) continue;
    auto* rt = uikind::First<RectTransform>(s->gameObject());
    if (!rt) continue;
    const RectF r = rt->screenRect();
    const Vector2 c = Centre(r);
    // Drops controls with no area and those whose centre lies off the screen, since the raycast
    // below probes exactly that centre.
    if (r.w <= 0 || r.h <= 0 || c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
    // Only what the player can reach: the front element at its centre is the control or a part
    // of it, not a panel over it.
    GameObject* front = const_cast<EventSystem*>(this)->Raycast(c);
    bool reachable = false;
    for (Transform* t = front ? &front->transform() : nullptr; t && !reachable; t = t->parent())
      reachable = &t->gameObject() == &s->gameObject();
    if (reachable) found.push_back({s, c});
  }
  // Reading order: rows a few pixels apart count as one row.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (std::fabs(a.centre.y - b.centre.y) > 4) return a.centre.y < b.centre.y;
    return a.centre.x < b.centre.x;
  });
  std::vector<Selectable*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.control);
  return out;
}

void EventSystem::Navigate(NavDirection direction) {
  // Set before anything else, so the focus shows even when the move leads nowhere.
  focusVisible_ = true;
  Selectable* current = selected();
  if (current && current->navigable) {
    // The focused control gets the first say, for Next and Previous as well as for the sides. If
    // it reports the move as used, focus stays.
    bool used = false;
    RunGuarded(*current, "OnMove", [&] { used = current->OnMove(direction); });
    if (used) return;
  }
  const std::vector<Selectable*> controls = NavigableControls();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), current);
  // Reached with no focus, and also when the focused control is no longer reachable, for example
  // because a panel now covers it.
  if (at == controls.end()) {
    SetSelected(controls.front());
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(controls.size());
  const std::ptrdiff_t i = at - controls.begin();
  if (direction == NavDirection::Next) {
    // Wraps around at the end: with four controls, index 3 goes to (3 + 1) % 4 = 0.
    SetSelected(controls[static_cast<std::size_t>((i + 1) % n)]);
    return;
  }
  if (direction == NavDirection::Previous) {
    // Adding n keeps the left side from going negative: with four controls, index 0 goes to (0 + 4
    // - 1) % 4 = 3.
    SetSelected(controls[static_cast<std::size_t>((i + n - 1) % n)]);
    return;
  }
  // The nearest control on that side, sideways distance counting double.
  const Vector2 from = Centre(uikind::First<RectTransform>(current->gameObject())->screenRect());
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : controls) {
    if (s == current) continue;
    const Vector2 d = Centre(uikind::First<RectTransform>(s->gameObject())->screenRect()) - from;
    // Along is the distance toward the requested side and across the sideways offset. Screen y
    // grows downward, so Up negates it.
    float along = 0, across = 0;
    switch (direction) {
      case NavDirection::Up:
        along = -d.y, across = d.x;
        break;
      case NavDirection::Down:
        along = d.y, across = d.x;
        break;
      case NavDirection::Left:
        along = -d.x, across = d.y;
        break;
      default:
        along = d.x, across = d.y;
        break;
    }
    // Skips controls behind the current one or level with it.
    if (along <= 1) continue;
    // Example for Right: a control 100 away and 10 lower scores 120, one 60 away and 40 lower
    // scores 140, so the first wins. On a tie the earlier one in reading order stays.
    const float score = along + 2 * std::fabs(across);
    if (!best || score < bestScore) best = s, bestScore = score;
  }
  if (best) SetSelected(best);
}

void EventSystem::Submit() {
  Selectable* s = selected();
  // Interactability is not tested here. It is left to the control's OnSubmit, as Dropdown does.
  if (!s || !s->navigable || !s->isActiveAndEnabled()) return;
  RunGuarded(*s, "OnSubmit", [&] { s->OnSubmit(); });
}

void EventSystem::PressEditKey(EditKey key) {
  if (Selectable* s = selected()) RunGuarded(*s, "OnEditKey", [&] { s->OnEditKey(key); });
}

// Pointers ------------------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// Adding a pointer may reallocate the vector, so references to other pointers must not be kept
// across this call.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  if (Pointer* p = FindPointer(id)) return *p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

// Takes a snapshot. Changes made to the pointer afterwards do not reach the data, so ProcessMove
// updates both.
PointerEventData EventSystem::MakeData(const Pointer& p, GameObject* current) {
  PointerEventData d(this);
  d.pointerId = p.id;
  d.position = p.position;
  d.pressPosition = p.pressPosition;
  d.pointerEnter = p.enter.get();
  d.pointerPress = p.press.get();
  d.pointerDrag = p.drag.get();
  d.pointerCurrentRaycast = current;
  d.dragging = p.dragging;
  d.eligibleForClick = p.eligibleForClick;
  return d;
}

void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
  // With no hit, the early return also needs an empty chain: the hovered object may have died
  // while its parents still wait for their exit.
  if (p.enter.get() == hit && (hit || p.hovered.empty())) return;
  std::vector<ObjectRef> chain;
  // The chain holds the hit and all its ancestors, so a panel stays hovered while the pointer
  // moves between its children.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    chain.push_back(Ref(&t->gameObject()));
  auto inChain = [](const std::vector<ObjectRef>& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const ObjectRef& r) { return r.get() == o; });
  };
  std::vector<ObjectRef> old = std::move(p.hovered);
  // The new state is stored before any handler runs, so handlers that ask about the pointer get
  // the current answer.
  p.hovered = chain;
  p.enter = Ref(hit);
  PointerEventData data = MakeData(p, hit);
  // Exits go out before enters, each from the innermost object outward. Objects in both chains get
  // neither, and dead ones are skipped.
  for (const ObjectRef& r : old)
    if (GameObject* o = r.get(); o && !inChain(chain, o))
      Execute(o, PointerEventType::PointerExit, data);
  for (const ObjectRef& r : chain)
    if (GameObject* o = r.get(); o && !inChain(old, o))
      Execute(o, PointerEventType::PointerEnter, data);
}

void EventSystem::ProcessMove(Pointer& p, Vector2 screen, GameObject* hit) {
  // Must be taken before the position is overwritten on the next line.
  const Vector2 delta = screen - p.position;
  p.position = screen;
  UpdateHover(p, hit);
  if (!p.pressed) return;
  GameObject* drag = p.drag.get();
  if (!drag) return;
  PointerEventData data = MakeData(p, hit);
  data.delta = delta;
  if (!p.dragging) {
    // With the default threshold of 10, a press at (100, 100) moved to (106, 106) has gone about
    // 8.5 and does not drag. At (108, 108) it has gone about 11.3, and the drag starts with a
    // delta of (8, 8).
    if ((screen - p.pressPosition).magnitude() < dragThreshold) return;
    // The drag starts from the press point: the first drag event carries the whole way so far.
    data.delta = screen - p.pressPosition;
    Execute(drag, PointerEventType::BeginDrag, data);
    p.dragging = true;
    data.dragging = true;
    // When a parent takes the drag, as with a button inside a scrolling area, the pressed object
    // is released now and loses its click. If one object owns both press and drag, it keeps them
    // until the pointer goes up.
    if (GameObject* press = p.press.get(); press && press != drag) {
      Execute(press, PointerEventType::PointerUp, data);
      p.press = {};
      p.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.eligibleForClick = false;
    }
  }
  Execute(drag, PointerEventType::Drag, data);
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
  Pointer& p = PointerFor(pointerId);
  GameObject* hit = Raycast(screen);
  p.position = screen;
  UpdateHover(p, hit);
  p.pressed = true;
  p.dragging = false;
  p.eligibleForClick = true;
  p.pressPosition = screen;

  // Focus goes to the nearest interactable control above the hit, or nowhere.
  focusVisible_ = false;
  Selectable* focus = nullptr;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    auto* s = uikind::First<Selectable>(t->gameObject());
    // The climb passes over disabled controls but ends at the first enabled one. If that one is
    // not interactable, nothing gets focus, even when an interactable control lies further up.
    if (!s || !s->isActiveAndEnabled()) continue;
    if (s->IsInteractable()) focus = s;
    break;
  }
  // Focus changes before the press is delivered, so the old control has had its OnDeselect by the
  // time a PointerDown handler runs.
  SetSelected(focus);

  PointerEventData data = MakeData(p, hit);
  GameObject* press = GetEventHandler(hit, PointerEventType::PointerDown);
  if (press) Execute(press, PointerEventType::PointerDown, data);
  // An object that handles only clicks still becomes the press target, though it is sent no
  // PointerDown.
  if (!press) press = GetEventHandler(hit, PointerEventType::PointerClick);
  // Reached only when nothing from the hit upward takes a press, a click or a drag.
  if (!press && !GetEventHandler(hit, PointerEventType::Drag)) GenericGamepad::NoteFieldPress();
  p.press = Ref(press);
  p.rawPress = Ref(hit);
  p.drag = Ref(GetEventHandler(hit, PointerEventType::Drag));
}

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
  Pointer* p = FindPointer(pointerId);
  if (!p) {
    if (pointerId != kMousePointerId) return;  // a touch that never went down
    // The mouse is registered by its first move, so hover works before any button is pressed.
    p = &PointerFor(pointerId);
  }
  GameObject* hit = Raycast(screen);
  ProcessMove(*p, screen, hit);
}

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
  Pointer* found = FindPointer(pointerId);
  if (!found || !found->pressed) return;
  GameObject* hit = Raycast(screen);
  // A release at a new position counts as a move first. A press at (0, 0) released at (50, 0) with
  // no moves between still gets BeginDrag and Drag before its EndDrag.
  if (screen.x != found->position.x || screen.y != found->position.y) {
    ProcessMove(*found, screen, hit);
    found = FindPointer(pointerId);  // handlers cannot add pointers, but stay safe
    if (!found) return;
  }
  Pointer& p = *found;
  PointerEventData data = MakeData(p, hit);
  GameObject* press = p.press.get();
  if (press) Execute(press, PointerEventType::PointerUp, data);
  GameObject* clickHandler = GetEventHandler(hit, PointerEventType::PointerClick);
  // A click needs the release to resolve to the object that was pressed. The order on release is
  // PointerUp, PointerClick, then EndDrag.
  if (press && p.eligibleForClick && press == clickHandler) {
    data.clickCount = 1;
    Execute(press, PointerEventType::PointerClick, data);
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.get()) Execute(drag, PointerEventType::EndDrag, data);
  // Cleared only after the handlers have run, so the press and drag targets stay available to
  // them.
  p.pressed = p.dragging = p.eligibleForClick = false;
  p.press = p.rawPress = p.drag = {};
  if (pointerId != kMousePointerId) {  // a lifted finger is gone
    Pointer* again = FindPointer(pointerId);
    // Sends the exits still owed to everything under the finger before its entry is erased. The
    // mouse keeps its entry and its hover.
    if (again) UpdateHover(*again, nullptr);
    std::erase_if(pointers_, [pointerId](const Pointer& q) { return q.id == pointerId; });
  }
}

void EventSystem::Tap(Vector2 screen, int pointerId) {
  PointerDown(screen, pointerId);
  PointerUp(screen, pointerId);
}

void EventSystem::DragPointer(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  // At least one step, which also avoids a division by zero. Going from x = 0 to 80 in 8 steps
  // moves by 10 each time, so the default threshold is met on the first move.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i)
    PointerMove(from + (to - from) * (static_cast<float>(i) / steps), pointerId);
  PointerUp(to, pointerId);
}

// SDL -----------------------------------------------------------------------------------------

Vector2 EventSystem::WindowToScreen(unsigned windowId, float x, float y) const {
  SDL_Window* w = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
  // Without a window to measure, the coordinates pass through unscaled.
  if (!w) return {x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {x, y};
  const Vector2 s = Canvas::screenSize();
  // Scales window units to screen pixels: in an 800 by 600 window with a 1600 by 1200 screen,
  // (400, 300) becomes (800, 600).
  return {x * s.x / ww, y * s.y / wh};
}

void EventSystem::HandleEvent(const SDL_Event& e) {
  const Vector2 screen = Canvas::screenSize();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events. They are dropped here because the finger
      // events below already cover them, and each tap would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                   static_cast<float>(e.button.y)));
      else
        PointerUp(WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                 static_cast<float>(e.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      PointerMove(WindowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                 static_cast<float>(e.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL's finger id has 64 bits. The mask keeps the low 31, so the result fits an int and is
      // not negative.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1920 wide is
      // 960.
      const Vector2 pos{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      if (e.type == SDL_FINGERDOWN)
        PointerDown(pos, id);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(pos, id);
      else
        PointerUp(pos, id);
      return;
    }
    case SDL_TEXTINPUT:
      if (textInput_) TextInput(e.text.text);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          Navigate(NavDirection::Up);
          return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          Navigate(NavDirection::Down);
          return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          Navigate(NavDirection::Left);
          return;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          Navigate(NavDirection::Right);
          return;
        case SDL_CONTROLLER_BUTTON_A:
          Submit();
          return;
        default:
          return;
      }
    case SDL_KEYDOWN:
      // Keys have two meanings. Without text input they move or submit the focus, while during
      // typing arrows and Tab do not navigate.
      if (!textInput_) {
        // A held key moves the focus once. Repeats are ignored only here, so holding Backspace in
        // a field keeps deleting.
        if (e.key.repeat) return;
        switch (e.key.keysym.sym) {
          case SDLK_UP:
            Navigate(NavDirection::Up);
            return;
          case SDLK_DOWN:
            Navigate(NavDirection::Down);
            return;
          case SDLK_LEFT:
            Navigate(NavDirection::Left);
            return;
          case SDLK_RIGHT:
            Navigate(NavDirection::Right);
            return;
          case SDLK_TAB:
            Navigate((e.key.keysym.mod & KMOD_SHIFT) ? NavDirection::Previous : NavDirection::Next);
            return;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            Submit();
            return;
          default:
            return;
        }
      }
      // The key belongs to the field, also when it ends the typing before the game sees it.
      Keyboard::SwallowUntilReleased(SdlInput::KeyFromScancode(e.key.keysym.scancode));
      // Only editing keys are handled here. Characters arrive separately as SDL_TEXTINPUT.
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          PressEditKey(EditKey::Backspace);
          return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          PressEditKey(EditKey::Enter);
          return;
        case SDLK_ESCAPE:
          PressEditKey(EditKey::Escape);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace platform
