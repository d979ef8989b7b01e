#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// A filled polygon of a shape, in the shape's own units (a sprite of scale 1 shows one unit as
// one world unit). color multiplies the renderer's colour.
struct ShapeFill {
  std::vector<Vector2> points;
  Color color = Color::white();
};

// A stroked polyline of a shape; width in the shape's units.
struct ShapeOutline {
  std::vector<Vector2> points;
  bool closed = true;
  float width = 0.08f;
  Color color = Color::white();
};

// Flat colour runs of a shape's triangles.
struct ShapePart {
  int firstVertex = 0, vertexCount = 0;
  Color color = Color::white();
};

// A shape tessellated once: fills and outlines as separate triangle sets (indices relative to
// their own vertex list), so the renderer can send outlines to the glow layer alone.
struct ShapeMesh {
  std::vector<Vector2> fillVertices;
  std::vector<int> fillIndices;
  std::vector<ShapePart> fillParts;
  std::vector<Vector2> outlineVertices;
  std::vector<int> outlineIndices;
  std::vector<ShapePart> outlineParts;
  float boundsRadius = 0;  // farthest vertex from the origin
};

// A vector picture: filled polygons under outlines. Build it with the Add functions; the mesh
// is made on first use and again after any change.
class Shape {
 public:
  Shape() = default;
  explicit Shape(std::string name) : name_(std::move(name)) {}

  Shape& AddFill(std::vector<Vector2> points, Color color = Color::white());
  Shape& AddOutline(std::vector<Vector2> points, bool closed, float width,
                    Color color = Color::white());
  // A closed outline over a fill of the same points: the usual neon piece.
  Shape& AddPolygon(const std::vector<Vector2>& points, Color fill, float outlineWidth,
                    Color outline = Color::white());

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<ShapeFill>& fills() const { return fills_; }
  [[nodiscard]] const std::vector<ShapeOutline>& outlines() const { return outlines_; }
  [[nodiscard]] const ShapeMesh& mesh() const;
  // Half extents of the points around the origin (outline widths included).
  [[nodiscard]] Vector2 extents() const;

 private:
  friend class ShapeLibrary;

  std::string name_;
  std::vector<ShapeFill> fills_;
  std::vector<ShapeOutline> outlines_;
  mutable ShapeMesh mesh_;
  mutable bool meshBuilt_ = false;
};

}  // namespace platform
