#include "platform/ui/internal/UiKinds.h"

#include <typeinfo>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::uikind {
namespace {

Kinds Classify(const Component& c) {
  Kinds k = 0;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kRectTransform;
  if (dynamic_cast<const CanvasGroup*>(&c)) k |= kCanvasGroup;
  if (dynamic_cast<const RectMask*>(&c)) k |= kRectMask;
  if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
  if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
  if (dynamic_cast<const Selectable*>(&c)) k |= kSelectable;
  return k;
}

// Open addressing on the address of the type's identity; a game has a few hundred component
// types at most, and the table stays under half full. The interface runs on the main thread.
class KindTable {
 public:
  Kinds Get(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (slots_.empty()) slots_.resize(512);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.type == type) return s.kinds;
      if (s.type) continue;
      // Two identities of one type (possible across shared objects) just take two slots.
      s = {type, Classify(c)};
      const Kinds k = s.kinds;
      if (++used_ * 2 > slots_.size()) Grow();
      return k;
    }
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    Kinds kinds = 0;
  };
  static std::size_t Hash(const std::type_info* t) {
    return (reinterpret_cast<std::uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 20;
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.type) continue;
      std::size_t i = Hash(s.type) & mask;
      while (slots_[i].type) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace

namespace {
std::uint64_t& Layout() {
  static std::uint64_t generation = 1;
  return generation;
}
}  // namespace

std::uint64_t LayoutGeneration() {
  return Layout();
}

void NoteLayoutChange() {
  ++Layout();
}

Kinds Of(const Component& component) {
  static KindTable table;
  return table.Get(component);
}

}  // namespace platform::uikind
