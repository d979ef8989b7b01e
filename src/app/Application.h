#pragma once

#include "app/AppOptions.h"

namespace quorvel {

// Opens the window (unless headless), registers the scenes and runs the frame loop.
class Application {
 public:
  // The process exit code.
  static int Run(const AppOptions& options);
};

}  // namespace quorvel
