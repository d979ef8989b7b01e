/*
 * Writes one of two stored placements, position and size together, to a control; repeating a call
 * gives the same result.
 */
#include "run/FixGamepad.h"

#include "platform/ui/RectTransform.h"

namespace quorvel {

void FixGamepad::GamepadConnected() {
  touchButton->anchoredPosition = {gamepadXCord, gamepadYCord};
  touchButton->sizeDelta = {gamepadXSize, gamepadYSize};
}

void FixGamepad::TouchOnly() {
  touchButton->anchoredPosition = {touchXCord, touchYCord};
  touchButton->sizeDelta = {touchXSize, touchYSize};
}

}  // namespace quorvel
