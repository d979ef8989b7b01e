#pragma once

#include <string>
#include <vector>

#include "services/Sounds.h"

namespace quorvel {

// A named group of sound entries: the unit of volume control and of random picks.
struct SoundSubject {
  std::string groupName;
  std::vector<Sounds> sounds;
};

}  // namespace quorvel
