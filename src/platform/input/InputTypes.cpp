/*
 * Matches a binding against a mask field by field, with the group lists compared item by item as
 * views, without copying.
 */
#include "platform/input/InputTypes.h"

#include <string_view>

namespace platform {
namespace {

// Whether two ';'-separated group lists share a group.
bool ShareGroup(std::string_view a, std::string_view b) {
  // Cuts the first item off the list: "A;B" returns "A" and leaves "B". Without a separator it
  // returns everything and empties the list, which ends the loops below.
  auto next = [](std::string_view& list) {
    std::size_t cut = list.find(';');
    std::string_view item = list.substr(0, cut);
    list = cut == std::string_view::npos ? std::string_view{} : list.substr(cut + 1);
    return item;
  };
  while (!a.empty()) {
    std::string_view ga = next(a);
    // Skips the gap in a list such as "A;;B", which would otherwise equal a gap in the other list.
    if (ga.empty()) continue;
    std::string_view rest = b;
    while (!rest.empty())
      if (next(rest) == ga) return true;
  }
  return false;
}

}  // namespace

bool InputBinding::Matches(const InputBinding& binding) const {
  if (!path.empty() && path != binding.path) return false;
  if (!action.empty() && action != binding.action) return false;
  if (!id.empty() && id != binding.id) return false;
  if (!groups.empty() && !ShareGroup(groups, binding.groups)) return false;
  return true;
}

}  // namespace platform
