/*
 * Turns each of the three choices into one call of Pick, where the order of the canvases decides:
 * the first is shown, the other two are hidden.
 */
#include "online/ZelkAccountCreator.h"

#include "platform/core/Log.h"

namespace quorvel {

void ZelkAccountCreator::PickCreateCanvas() {
  Pick(kCreateLog, createCanvas, loginCanvas, resetCanvas, createText);
}

void ZelkAccountCreator::PickLogInCanvas() {
  Pick(kLogInLog, loginCanvas, createCanvas, resetCanvas, loginText);
}

void ZelkAccountCreator::PickResetCanvas() {
  Pick(kResetLog, resetCanvas, createCanvas, loginCanvas, resetText);
}

void ZelkAccountCreator::Pick(std::string_view logLine, const CanvasFadeRoutine& chosen,
                              const CanvasFadeRoutine& a, const CanvasFadeRoutine& b,
                              const std::string& narration) {
  platform::Log::Info(logLine);
  chosen.canvases->SetActive(true);
  a.canvases->SetActive(false);
  b.canvases->SetActive(false);
  // Started only after the chosen object has been switched on above.
  StartRoutine(chosen.CanvasRoutine(0, 1));
  zelkText->text = narration;
}

}  // namespace quorvel
