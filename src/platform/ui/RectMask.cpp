/*
 * Reports a layout change whenever a mask is created or destroyed.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/internal/UiKinds.h"

namespace platform {

RectMask::RectMask() {
  uikind::NoteLayoutChange();
}

RectMask::~RectMask() {
  uikind::NoteLayoutChange();
}

}  // namespace platform
