#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

namespace platform {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - u.y * v.x;
  }
  return a * 0.5f;
}

// Counter-clockwise outline: every corner turns left (or goes straight).
bool IsConvex(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

ShapePiece Piece(std::initializer_list<Vector2> pts) {
  ShapePiece piece;
  for (Vector2 v : pts) piece.points[static_cast<size_t>(piece.count++)] = v;
  return piece;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  Decompose();
  ShapeChanged();
}

void PolygonCollider2D::BuildPieces(std::vector<ShapePiece>& out) const {
  Vector2 o = offset();
  for (ShapePiece p : pieces_) {
    for (int i = 0; i < p.count; ++i) p.points[static_cast<size_t>(i)] += o;
    out.push_back(p);
  }
}

// Splits the outline once, when it is set; the world scales and places the pieces.
void PolygonCollider2D::Decompose() {
  pieces_.clear();
  std::vector<Vector2> p;
  for (Vector2 v : points_)
    if (p.empty() || !(v == p.back())) p.push_back(v);
  while (p.size() > 1 && p.front() == p.back()) p.pop_back();
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  if (IsConvex(p)) {
    // Fans from the first point, each of up to 8 points, sharing their edges.
    const size_t n = p.size();
    for (size_t start = 1; start + 1 < n; start += ShapePiece::kMaxPoints - 2) {
      ShapePiece piece;
      piece.points[static_cast<size_t>(piece.count++)] = p[0];
      for (size_t i = start; i < n && piece.count < ShapePiece::kMaxPoints; ++i)
        piece.points[static_cast<size_t>(piece.count++)] = p[i];
      if (piece.count >= 3) pieces_.push_back(piece);
    }
    return;
  }

  // Ear clipping: cut off a convex corner with no other point inside it, until a triangle is
  // left. An outline that crosses itself stops where no ear is found.
  std::vector<Vector2> ring = p;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        empty = !InTriangle(ring[k], a, b, c);
      }
      if (!empty) continue;
      pieces_.push_back(Piece({a, b, c}));
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) return;
  }
  if (Cross(ring[0], ring[1], ring[2]) > 0) pieces_.push_back(Piece({ring[0], ring[1], ring[2]}));
}

}  // namespace platform
