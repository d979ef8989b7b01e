#include "platform/core/ExecutionOrder.h"

#include <unordered_map>

namespace platform {
namespace {
std::unordered_map<std::type_index, int>& Table() {
  static std::unordered_map<std::type_index, int> table;
  return table;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int priority) {
  Table()[type] = priority;
}

int ExecutionOrder::Get(std::type_index type) {
  auto it = Table().find(type);
  return it == Table().end() ? 0 : it->second;
}

void ExecutionOrder::Clear() {
  Table().clear();
}

}  // namespace platform
