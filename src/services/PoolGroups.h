#pragma once

#include <string>
#include <vector>

#include "services/PoolInfo.h"

namespace quorvel {

// A labelled bundle of pool entries; the groups only order the entries for lookup.
struct PoolGroups {
  std::string groupName;  // a label for the scene's author
  std::vector<PoolInfo> poolInfo;
};

}  // namespace quorvel
