#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/internal/Affine2.h"

namespace platform {

// Everything a graphic's mesh was made from, bit for bit. Making a mesh is deterministic, so
// the same bits make the same mesh: a graphic keeps its last mesh with the key it was made
// from and sends it again while the key stays the same. Bits, not values: -0 and 0 are
// different inputs here, and a NaN equals itself.
class MeshKey {
 public:
  static constexpr int kCapacity = 48;

  MeshKey& Add(std::uint32_t v) {
    if (count_ < kCapacity) words_[static_cast<std::size_t>(count_)] = v;
    ++count_;  // past the capacity the key equals nothing
    return *this;
  }
  MeshKey& Add(int v) { return Add(static_cast<std::uint32_t>(v)); }
  MeshKey& Add(bool v) { return Add(static_cast<std::uint32_t>(v ? 1 : 0)); }
  MeshKey& Add(float v) { return Add(std::bit_cast<std::uint32_t>(v)); }
  MeshKey& Add(std::uint64_t v) {
    return Add(static_cast<std::uint32_t>(v)).Add(static_cast<std::uint32_t>(v >> 32));
  }
  MeshKey& Add(const void* p) {
    return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
  }
  MeshKey& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  MeshKey& Add(const RectF& r) { return Add(r.x).Add(r.y).Add(r.w).Add(r.h); }
  MeshKey& Add(const Affine2& m) { return Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty); }

  bool operator==(const MeshKey& o) const {
    return count_ == o.count_ && count_ <= kCapacity &&
           std::equal(words_.begin(), words_.begin() + count_, o.words_.begin());
  }
  // A key that no made key equals: nothing is kept yet, or what is kept must not be reused.
  void Invalidate() { count_ = 0; }

 private:
  std::array<std::uint32_t, kCapacity> words_{};
  int count_ = 0;
};

}  // namespace platform
