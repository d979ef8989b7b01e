/*
 * Keeps type priorities in the current engine's registry, so Set, Get and Clear act on whichever
 * engine is current. GameObject::Attach copies the priority into a component, so Set has to come
 * before AddComponent.
 */
#include "platform/core/ExecutionOrder.h"

#include <unordered_map>

#include "platform/core/EngineRegistry.h"

namespace platform {
namespace {
struct OrderTable {
  std::unordered_map<std::type_index, int> priorities;
};
std::unordered_map<std::type_index, int>& Table() {
  return EngineRegistry::Current().Get<OrderTable>().priorities;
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
