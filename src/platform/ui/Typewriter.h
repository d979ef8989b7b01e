#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class Text;

// Reveals a text letter by letter: its visible-character limit grows by charactersPerSecond after
// startDelay, on scaled time or (useUnscaledTime) real time. Restart begins again from no
// letters; at the end the limit is lifted and onFinished is raised. With playOnEnable each
// activation restarts it.
class Typewriter : public Component {
 public:
  Text* text = nullptr;  // the same object's Text when unset
  float charactersPerSecond = 30;
  float startDelay = 0;
  bool useUnscaledTime = false;
  bool playOnEnable = true;
  Event<> onFinished;

  void Restart();
  // Shows everything at once.
  void Finish();
  [[nodiscard]] bool isTyping() const { return typing_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0;
  bool typing_ = false;
};

}  // namespace platform
