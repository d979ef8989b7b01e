#pragma once

#include <string>
#include <string_view>

#include "online/CanvasFadeRoutine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace quorvel {

// The screen switch of the set-up area: shows the create, log-in or reset screen, hides the other
// two, fades the chosen one in and puts its explanation into the narrator text.
class ZelkAccountCreator : public platform::Component {
 public:
  static constexpr std::string_view kCreateLog = "Creating Create Canvas";
  static constexpr std::string_view kLogInLog = "Creating Log In Canvas";
  static constexpr std::string_view kResetLog = "Creating Reset Canvas";

  platform::Ref<platform::Text> zelkText;
  CanvasFadeRoutine createCanvas;
  CanvasFadeRoutine loginCanvas;
  CanvasFadeRoutine resetCanvas;
  std::string createText;
  std::string loginText;
  std::string resetText;

  void PickCreateCanvas();
  void PickLogInCanvas();
  void PickResetCanvas();

 private:
  void Pick(std::string_view logLine, const CanvasFadeRoutine& chosen, const CanvasFadeRoutine& a,
            const CanvasFadeRoutine& b, const std::string& narration);
};

}  // namespace quorvel
