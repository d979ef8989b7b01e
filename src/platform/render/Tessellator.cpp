#include "platform/render/internal/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kSamePoint = 1e-6f;

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}
Vector2 LeftNormal(Vector2 d) {
  return {-d.y, d.x};
}

// True when p lies inside or on the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Points without consecutive duplicates (and, when closed, without a last point equal to the
// first), as indices into the source.
void Distinct(std::span<const Vector2> pts, bool closed, std::vector<int>& out) {
  out.clear();
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    if (!out.empty() && (pts[i] - pts[out.back()]).sqrMagnitude() <= kSamePoint * kSamePoint)
      continue;
    out.push_back(i);
  }
  if (closed)
    while (out.size() > 1 &&
           (pts[out.back()] - pts[out.front()]).sqrMagnitude() <= kSamePoint * kSamePoint)
      out.pop_back();
}

}  // namespace

float Tessellator::SignedArea2(std::span<const Vector2> polygon) {
  float a = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) a += Cross(polygon[i], polygon[(i + 1) % n]);
  return a;
}

bool Tessellator::IsConvex(std::span<const Vector2> polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
    const float z = Cross(b - a, c - b);
    if (std::fabs(z) <= 1e-9f) continue;
    const int s = z > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

void Tessellator::Triangulate(std::span<const Vector2> polygon, std::vector<int>& indices) {
  std::vector<int> v;
  Distinct(polygon, true, v);
  const int n = static_cast<int>(v.size());
  if (n < 3) return;

  std::vector<Vector2> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = polygon[v[i]];
  if (IsConvex(pts)) {
    for (int i = 1; i + 1 < n; ++i) {
      indices.push_back(v[0]);
      indices.push_back(v[i]);
      indices.push_back(v[i + 1]);
    }
    return;
  }

  // Ear clipping on a counter-clockwise ring of the remaining corners.
  if (SignedArea2(pts) < 0) {
    std::reverse(v.begin(), v.end());
    std::reverse(pts.begin(), pts.end());
  }
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = i;
  int guard = 0;
  std::size_t i = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    const std::size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
    bool ear = Cross(b - a, c - b) > 0;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const int ik = ring[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      if (InTriangle(pts[ik], a, b, c)) ear = false;
    }
    if (ear) {
      indices.push_back(v[ia]);
      indices.push_back(v[ib]);
      indices.push_back(v[ic]);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
    } else {
      ++i;
    }
    i %= ring.size();
  }
  // What is left: the last triangle, or (for a self-touching outline that has no ear) a fan.
  for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
    indices.push_back(v[ring[0]]);
    indices.push_back(v[ring[k]]);
    indices.push_back(v[ring[k + 1]]);
  }
}

void Tessellator::Stroke(std::span<const Vector2> points, bool closed, float width,
                         std::vector<Vector2>& vertices, std::vector<int>& indices,
                         float miterLimit) {
  std::vector<int> idx;
  Distinct(points, closed, idx);
  const int n = static_cast<int>(idx.size());
  if (n < 2 || width <= 0) return;
  if (closed && n < 3) closed = false;
  const float hw = width * 0.5f;
  const int base = static_cast<int>(vertices.size());
  auto P = [&](int i) { return points[idx[((i % n) + n) % n]]; };
  auto add = [&](Vector2 p) {
    vertices.push_back(p);
    return static_cast<int>(vertices.size()) - 1;
  };
  // Vertex numbers are absolute; indices are pushed relative to this call's first vertex.
  auto tri = [&](int a, int b, int c) {
    indices.push_back(a - base);
    indices.push_back(b - base);
    indices.push_back(c - base);
  };
  const int segments = closed ? n : n - 1;

  // For each corner: the left/right vertices that end the incoming segment and the ones that
  // start the outgoing segment (the same pair for a miter, split on the outer side for a bevel).
  struct Corner {
    int inL, inR, outL, outR;
  };
  std::vector<Corner> corners(n);
  for (int i = 0; i < n; ++i) {
    const Vector2 p = P(i);
    const bool end = !closed && (i == 0 || i == n - 1);
    if (end) {
      const Vector2 d = i == 0 ? (P(1) - p).normalized() : (p - P(i - 1)).normalized();
      const Vector2 nrm = LeftNormal(d) * hw;
      const int l = add(p + nrm), r = add(p - nrm);
      corners[i] = {l, r, l, r};
      // Round cap: a half fan behind the end, from one side around to the other.
      const Vector2 back = i == 0 ? -d : d;
      const int centre = add(p);
      int prev = i == 0 ? l : r;
      for (int s = 1; s < kCapSegments; ++s) {
        const float t = kPi * static_cast<float>(s) / kCapSegments;
        const Vector2 side = i == 0 ? nrm : -nrm;
        const Vector2 q = p + side * std::cos(t) + back * (hw * std::sin(t));
        const int cur = add(q);
        tri(centre, prev, cur);
        prev = cur;
      }
      tri(centre, prev, i == 0 ? r : l);
      continue;
    }
    const Vector2 a = P(i - 1), c = P(i + 1);
    const float lenIn = (p - a).magnitude(), lenOut = (c - p).magnitude();
    const Vector2 d0 = (p - a) / lenIn, d1 = (c - p) / lenOut;
    const Vector2 n0 = LeftNormal(d0), n1 = LeftNormal(d1);
    const Vector2 sum = n0 + n1;
    const float turn = Cross(d0, d1);  // > 0: turning left, so the left side is inside
    const float sumLen = sum.magnitude();
    if (sumLen < 1e-4f) {
      // Folding straight back: square the corner off with two separate pairs.
      const int l0 = add(p + n0 * hw), r0 = add(p - n0 * hw);
      const int l1 = add(p + n1 * hw), r1 = add(p - n1 * hw);
      corners[i] = {l0, r0, l1, r1};
      continue;
    }
    const Vector2 m = sum / sumLen;
    const float cosHalf = Dot(m, n0);
    const float miter = hw / std::max(cosHalf, 1e-4f);
    // The inner corner never reaches past the shorter neighbouring segment.
    const float inner =
        std::min(miter, std::sqrt(hw * hw + std::min(lenIn, lenOut) * std::min(lenIn, lenOut)));
    if (std::fabs(turn) < 1e-6f || miter <= miterLimit * hw) {
      const float outerLen = miter;
      const int l = add(p + m * (turn > 0 ? inner : outerLen));
      const int r = add(p - m * (turn > 0 ? outerLen : inner));
      corners[i] = {l, r, l, r};
    } else if (turn > 0) {
      // Left turn: the right side is outside and gets the bevel.
      const int l = add(p + m * inner);
      const int r0 = add(p - n0 * hw), r1 = add(p - n1 * hw);
      tri(l, r0, r1);
      corners[i] = {l, r0, l, r1};
    } else {
      const int r = add(p - m * inner);
      const int l0 = add(p + n0 * hw), l1 = add(p + n1 * hw);
      tri(r, l1, l0);
      corners[i] = {l0, r, l1, r};
    }
  }
  for (int s = 0; s < segments; ++s) {
    const Corner& a = corners[s];
    const Corner& b = corners[(s + 1) % n];
    tri(a.outL, a.outR, b.inR);
    tri(a.outL, b.inR, b.inL);
  }
}

}  // namespace platform
