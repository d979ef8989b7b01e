/*
 * Turns an image into coloured triangles: a vector shape scaled into the rectangle, or a plain
 * box. Render computes the colours, compares a key of what the mesh depends on with the last one,
 * and rebuilds only on a difference. PopulateMesh builds the whole picture and, when it is partly
 * filled, clips its triangles against one or more convex regions made of half-planes. Render then
 * adds frame and glow, moves the mesh to screen space and submits it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/internal/UiRenderContext.h"

namespace platform {
namespace {

// Keeps the points p with dot(n, p) <= d.
struct HalfPlane {
  // n points to the side cut away; it need not have unit length, as only signs and ratios of
  // distances are used.
  Vector2 n;
  float d;
};

struct Region {
  HalfPlane planes[2];
  int count = 0;
};

RenderVertex Lerp(const RenderVertex& a, const RenderVertex& b, float t) {
  auto ch = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, ch(a.r, b.r),
          ch(a.g, b.g),          ch(a.b, b.b),          ch(a.a, b.a),
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Sutherland-Hodgman of a convex polygon against one half-plane.
int ClipPolygon(const RenderVertex* in, int n, const HalfPlane& h, RenderVertex* out) {
  // A corner exactly on the line is kept once, because the crossing test needs strictly opposite
  // signs. With da = -1 and db = 3 the cut lies at t = 0.25.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const RenderVertex& a = in[i];
    const RenderVertex& b = in[(i + 1) % n];
    const float da = h.n.x * a.x + h.n.y * a.y - h.d;
    const float db = h.n.x * b.x + h.n.y * b.y - h.d;
    if (da <= 0) out[m++] = a;
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out[m++] = Lerp(a, b, da / (da - db));
  }
  return m;
}

void ClipInto(const UiMesh& whole, const Region* regions, int regionCount, UiMesh& out) {
  // A cut adds at most one corner to a convex polygon, so a triangle reaches five after two
  // planes, well inside the buffers.
  RenderVertex bufA[12], bufB[12];
  for (std::size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
    for (int r = 0; r < regionCount; ++r) {
      int n = 3;
      for (int k = 0; k < 3; ++k) bufA[k] = whole.vertices[whole.indices[t + k]];
      RenderVertex* cur = bufA;
      RenderVertex* nxt = bufB;
      for (int p = 0; p < regions[r].count && n >= 3; ++p) {
        n = ClipPolygon(cur, n, regions[r].planes[p], nxt);
        std::swap(cur, nxt);
      }
      if (n < 3) continue;
      const int first = out.vertexCount();
      for (int k = 0; k < n; ++k) out.vertices.push_back(cur[k]);
      for (int k = 1; k + 1 < n; ++k) out.AddTriangle(first, first + k, first + k + 1);
    }
  }
}

Vector2 Dir(float degrees) {
  return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

// The convex pieces (at most 90° each) of a pie from lo to hi degrees, counter-clockwise.
int PieRegions(Vector2 c, float lo, float hi, Region* out) {
  // The small subtraction keeps rounding from adding a sliver piece. Sweeps stay within 360
  // degrees, so the caller's four regions are enough; 270 gives three pieces of 90.
  const int pieces = std::max(1, static_cast<int>(std::ceil((hi - lo) / 90.0f - 1e-4f)));
  const float step = (hi - lo) / pieces;
  for (int i = 0; i < pieces; ++i) {
    const Vector2 a = Dir(lo + step * i), b = Dir(lo + step * (i + 1));
    // Both normals point out of the wedge: from 0 to 90 degrees they are (0, -1) and (-1, 0),
    // keeping what is right of and above c.
    const Vector2 na{a.y, -a.x}, nb{-b.y, b.x};
    out[i].planes[0] = {na, Dot(na, c)};
    out[i].planes[1] = {nb, Dot(nb, c)};
    out[i].count = 2;
  }
  return pieces;
}

// A rectangular frame of the given width inside rect.
void AddFrame(UiMesh& out, const RectF& r, float w, Rgba8 c) {
  // Capping at half the shorter side stops opposite strips from overlapping: 15 in a 100 by 20 box
  // becomes 10. The side strips leave out the corners, so a translucent colour is not drawn twice
  // there.
  w = std::min({w, r.w * 0.5f, r.h * 0.5f});
  if (w <= 0) return;
  out.AddRect({r.x, r.y, r.w, w}, c);
  out.AddRect({r.x, r.y + r.h - w, r.w, w}, c);
  out.AddRect({r.x, r.y + w, w, r.h - 2 * w}, c);
  out.AddRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c);
}

}  // namespace

void Image::BuildWhole(const RectF& rect, Color color, UiMesh& out) const {
  const Shape* shape = sprite.shape();
  if (!shape) {
    out.AddRect(rect, ToRgba8(color));
    return;
  }
  const ShapeMesh& m = shape->mesh();
  const Vector2 e = shape->extents();
  if (e.x <= 0 || e.y <= 0) return;
  // Extents are half sizes. Extents of 2 by 1 in a 100 by 100 rectangle give scales 25 and 50;
  // preserving the aspect uses 25 for both, centred.
  float sx = rect.w / (2 * e.x), sy = rect.h / (2 * e.y);
  if (preserveAspect) sx = sy = std::min(sx, sy);
  const Vector2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  auto add = [&](const std::vector<Vector2>& verts, const std::vector<int>& indices,
                 const std::vector<ShapePart>& parts) {
    const int base = out.vertexCount();
    const Rgba8 plain = ToRgba8(color);
    for (const Vector2 p : verts) out.AddVertex({centre.x + p.x * sx, centre.y + p.y * sy}, plain);
    for (const ShapePart& part : parts) {
      const Rgba8 c = ToRgba8(color * part.color);
      for (int i = 0; i < part.vertexCount; ++i) {
        RenderVertex& v = out.vertices[base + part.firstVertex + i];
        v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a;
      }
    }
    for (int idx : indices) out.indices.push_back(base + idx);
  };
  // Fills go in first so that outlines are drawn over them.
  add(m.fillVertices, m.fillIndices, m.fillParts);
  add(m.outlineVertices, m.outlineIndices, m.outlineParts);
}

void Image::PopulateMesh(const RectF& rect, Color color, UiMesh& out) const {
  const float fill = math::Clamp01(fillAmount);
  if (fill <= 0) return;
  if (fill >= 1) {
    BuildWhole(rect, color, out);
    return;
  }
  whole_.Clear();
  BuildWhole(rect, color, whole_);
  Region regions[4];
  int count = 1;
  const float x0 = rect.x, x1 = rect.x + rect.w, y0 = rect.y, y1 = rect.y + rect.h;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      regions[0].count = 1;
      // For x from 0 to 200 and a fill of 0.25, the left origin keeps x <= 50 and the right one x
      // >= 150, written as -x <= -150.
      regions[0].planes[0] = fillOrigin == 1 ? HalfPlane{{-1, 0}, -(x1 - fill * rect.w)}
                                             : HalfPlane{{1, 0}, x0 + fill * rect.w};
      break;
    case FillMethod::Vertical:
      regions[0].count = 1;
      regions[0].planes[0] = fillOrigin == 1 ? HalfPlane{{0, -1}, -(y1 - fill * rect.h)}
                                             : HalfPlane{{0, 1}, y0 + fill * rect.h};
      break;
    case FillMethod::Radial360: {
      static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
      const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
      const float sweep = 360.0f * fill;
      // Angles run counter-clockwise, so a clockwise fill starts its range below the origin angle:
      // a quarter from the top covers 0 to 90.
      const float lo = fillClockwise ? start - sweep : start;
      count = PieRegions({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, lo, lo + sweep, regions);
      break;
    }
  }
  ClipInto(whole_, regions, count, out);
}

void Image::Render(UiRenderContext& ctx, const UiNode& node) {
  const Color c = DrawColor(node, ctx.time());
  if (c.a <= 0) return;
  // The frame belongs to plain boxes; a picture (a round button) keeps its own outline.
  const bool framed = borderWidth > 0 && borderColor.a > 0 && !sprite;
  Color frame;
  if (framed) {
    frame = Material::Shade(material.get(), borderColor * tint(), ctx.time());
    frame.a *= node.alpha;
  }
  // Whatever affects the mesh has to be in the key, or a change to it would leave the old picture
  // on screen.
  MeshKey key;
  key.Add(c).Add(node.rect).Add(node.toScreen);
  key.Add(fillAmount).Add(static_cast<int>(fillMethod)).Add(fillOrigin).Add(fillClockwise);
  key.Add(preserveAspect);
  // A shape only grows (each addition lengthens a list) or is replaced whole (new lists).
  const Shape* shape = sprite.shape();
  key.Add(shape);
  if (shape) {
    key.Add(shape->fills().data()).Add(static_cast<int>(shape->fills().size()));
    key.Add(shape->outlines().data()).Add(static_cast<int>(shape->outlines().size()));
  }
  key.Add(framed);
  if (framed) key.Add(frame).Add(borderWidth).Add(glowWidth).Add(highlight());
  if (!(key == drawnKey_)) {
    drawnKey_ = key;
    UiMesh& mesh = drawn_;
    mesh.Clear();
    PopulateMesh(node.rect, c, mesh);
    if (framed) {
      // A line thinner than a screen pixel can fall between the pixel centres and vanish (the
      // top of a panel at a small window): the frame is at least one pixel wide on screen.
      const float scale = std::min(std::hypot(node.toScreen.a, node.toScreen.b),
                                   std::hypot(node.toScreen.c, node.toScreen.d));
      // At scale 0.5 a border of 1 unit would be half a pixel, so it is drawn 2 units wide.
      const float line = scale > 0 ? std::max(borderWidth, 1.0f / scale) : borderWidth;
      AddFrame(mesh, node.rect, line, ToRgba8(frame));
      if (glowWidth > 0 && highlight() > 0) {
        // Three rings fading outward.
        static constexpr float kRingAlpha[3] = {0.45f, 0.25f, 0.1f};
        // A glow of 6 gives rings 2 units wide ending 2, 4 and 6 units outside the box, touching
        // without overlap.
        const float step = glowWidth / 3;
        for (int i = 0; i < 3; ++i) {
          const float out = step * static_cast<float>(i + 1);
          const RectF ring{node.rect.x - out, node.rect.y - out, node.rect.w + 2 * out,
                           node.rect.h + 2 * out};
          Color g = frame;
          g.a *= kRingAlpha[i] * std::min(highlight(), 1.0f);
          AddFrame(mesh, ring, step, ToRgba8(g));
        }
      }
    }
    // Done inside the rebuild, since a reused mesh is already in screen space.
    mesh.Transform(node.toScreen);
  }
  ctx.Submit(node, drawn_);
}

}  // namespace platform
