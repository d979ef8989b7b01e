#include "platform/core/Log.h"

int main(int, char*[]) {
  platform::Log::Info("Quorvel");
  return 0;
}
