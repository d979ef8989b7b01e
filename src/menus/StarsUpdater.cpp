/*
 * Each activation starts a routine that reads the total after the wait, so stars added meanwhile
 * are counted.
 */
#include "menus/StarsUpdater.h"

#include <string>

#include "platform/ui/Text.h"
#include "progress/SaveManager.h"

namespace quorvel {

void StarsUpdater::OnEnable() {
  StartRoutine(StarsRoutine());
}

platform::Routine StarsUpdater::StarsRoutine() {
  co_await platform::RealSeconds{kWait};
  currencyStars->text = std::to_string(saveManager->stars);
}

}  // namespace quorvel
