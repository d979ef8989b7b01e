/*
 * Keeps the lists of what a scene draws and turns them into backend geometry. Members hold a back
 * pointer to their renderer, and drawables also their slot in the list, so Add, Remove and sorting
 * must keep both sides in step. Render fixes the frame's view and colour state first, then sorts,
 * then draws; the draw helpers read that state and share one vertex buffer.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

// Relaxed order is enough: the numbers only have to be unique and rising, and publish no other
// data.
std::uint64_t WorldRenderer::NextCreationIndex() {
  static std::atomic<std::uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

WorldRenderer::~WorldRenderer() {
  // Objects kept across a scene load outlive this; they must not call back.
  for (Drawable& d : drawables_) {
    if (d.sprite) d.sprite->registry_ = nullptr;
    if (d.particles) d.particles->registry_ = nullptr;
  }
  for (Camera* c : cameras_) c->registry_ = nullptr;
  for (PostProcessVolume* v : volumes_) v->registry_ = nullptr;
}

// Must follow any move of an entry, since Remove finds a drawable by its stored index alone.
void WorldRenderer::SetIndex(std::size_t i) {
  Drawable& d = drawables_[i];
  if (d.sprite) d.sprite->registryIndex_ = static_cast<int>(i);
  if (d.particles) d.particles->registryIndex_ = static_cast<int>(i);
}

// Fills the gap with the last entry instead of shifting: removing slot 1 of A, B, C, D leaves A,
// D, C, and D's index becomes 1. That breaks the draw order, hence dirty_. When the last entry
// itself goes, there is nothing to renumber.
void WorldRenderer::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(drawables_.size())) return;
  drawables_[index] = drawables_.back();
  drawables_.pop_back();
  if (index < static_cast<int>(drawables_.size())) SetIndex(index);
  dirty_ = true;
}

void WorldRenderer::Add(SpriteRenderer& r) {
  if (r.registry_ == this) return;
  // A renderer is in one list at a time, so it leaves the old one before its back pointer and
  // index are overwritten.
  if (r.registry_) r.registry_->Remove(r);
  drawables_.push_back({&r, nullptr, r.sortingOrder, r.creation_});
  r.registry_ = this;
  SetIndex(drawables_.size() - 1);
  dirty_ = true;
}

void WorldRenderer::Remove(SpriteRenderer& r) {
  if (r.registry_ != this) return;
  // The index has to be used before it is reset below.
  RemoveAt(r.registryIndex_);
  r.registry_ = nullptr;
  r.registryIndex_ = -1;
}

void WorldRenderer::Add(ParticleSystem& p) {
  if (p.registry_ == this) return;
  if (p.registry_) p.registry_->Remove(p);
  drawables_.push_back({nullptr, &p, p.sortingOrder, p.creation_});
  p.registry_ = this;
  SetIndex(drawables_.size() - 1);
  dirty_ = true;
}

void WorldRenderer::Remove(ParticleSystem& p) {
  if (p.registry_ != this) return;
  RemoveAt(p.registryIndex_);
  p.registry_ = nullptr;
  p.registryIndex_ = -1;
}

void WorldRenderer::Add(Camera& c) {
  if (c.registry_ == this) return;
  if (c.registry_) c.registry_->Remove(c);
  cameras_.push_back(&c);
  c.registry_ = this;
}

void WorldRenderer::Remove(Camera& c) {
  if (c.registry_ != this) return;
  // Erasing keeps the others in sign-in order, which mainCamera falls back on.
  std::erase(cameras_, &c);
  c.registry_ = nullptr;
}

void WorldRenderer::Add(PostProcessVolume& v) {
  if (v.registry_ == this) return;
  if (v.registry_) v.registry_->Remove(v);
  volumes_.push_back(&v);
  v.registry_ = this;
}

void WorldRenderer::Remove(PostProcessVolume& v) {
  if (v.registry_ != this) return;
  std::erase(volumes_, &v);
  v.registry_ = nullptr;
}

// The first tagged camera in sign-in order, else the first camera of all, else null.
Camera* WorldRenderer::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag(Camera::kMainCameraTag)) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// The volume that signed in last wins; when it leaves, the one before it takes over.
PostProcessVolume* WorldRenderer::activeVolume() const {
  return volumes_.empty() ? nullptr : volumes_.back();
}

void WorldRenderer::SortIfNeeded() {
  // sortingOrder is a plain field that can change without notice, so each frame compares it with
  // the copy the list was sorted by.
  for (Drawable& d : drawables_) {
    const int order = d.sprite ? d.sprite->sortingOrder : d.particles->sortingOrder;
    if (order != d.order) {
      d.order = order;
      dirty_ = true;
    }
  }
  if (!dirty_) return;
  // Creation numbers break ties, so the unstable sort still gives the same order each time.
  std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  for (std::size_t i = 0; i < drawables_.size(); ++i) SetIndex(i);
  dirty_ = false;
}

// The colour adjustment and the conversion to 8 bits; runs of one colour reuse the last result.
Rgba8 WorldRenderer::Finish(Color c) {
  if (c == lastIn_) return lastOut_;
  lastIn_ = c;
  lastOut_ = ToRgba8(adjust_.Apply(c));
  return lastOut_;
}

// With 60 pixels per unit, an 800 by 600 output and an unrotated camera at the origin, an object
// at (1, 2) lands on pixel (460, 180). At unit scale and no rotation its axes are (60, 0) and (0,
// -60).
WorldRenderer::Affine WorldRenderer::ObjectToScreen(Vector2 position, float degrees,
                                                    Vector2 scale) const {
  const float ppu = pixelsPerUnit_;
  const float rel = (degrees - cameraRot_) * kDeg2Rad;
  const float c = std::cos(rel), s = std::sin(rel);
  const Vector2 d = math::Rotate(position - cameraPos_, -cameraRot_);
  // World y points up, pixel y points down.
  Affine a;
  a.origin = {width_ * 0.5f + d.x * ppu, height_ * 0.5f - d.y * ppu};
  a.axisX = Vector2{c, -s} * (scale.x * ppu);
  a.axisY = Vector2{-s, -c} * (scale.y * ppu);
  return a;
}

void WorldRenderer::Render(RenderBackend& backend) {
  stats_ = {};
  width_ = backend.width();
  height_ = backend.height();
  Camera::SetScreenSize(width_, height_);

  const PostProcessVolume* volume = activeVolume();
  adjust_ = volume ? volume->adjustments() : ColorAdjustments{false, 0, 0};
  // The remembered result belongs to the previous frame's adjustment and must not be reused under
  // a new one.
  lastIn_ = {-1, -1, -1, -1};
  backend.SetBloomIntensity(volume ? volume->bloomIntensity() : 0.0f);

  Camera* camera = mainCamera();
  // Without a camera nothing is drawn and the clear colour is left alone, but the bloom intensity
  // is already set.
  if (camera == nullptr) return;
  Color bg = camera->backgroundColor;
  bg.a = 1;
  backend.SetClearColor(adjust_.Apply(bg));
  // orthographicSize is half the visible height: 600 pixels at size 5 give 60 pixels per unit. The
  // lower bound avoids dividing by zero.
  pixelsPerUnit_ = static_cast<float>(height_) / (2.0f * std::max(camera->orthographicSize, 1e-4f));
  cameraPos_ = camera->renderPosition();
  cameraRot_ = camera->renderRotation();
  unscaledTime_ = Time::unscaledTime();

  SortIfNeeded();
  for (const Drawable& d : drawables_) {
    if (d.sprite)
      DrawSprite(backend, *d.sprite);
    else
      DrawParticles(backend, *d.particles);
  }
}

void WorldRenderer::DrawSprite(RenderBackend& backend, SpriteRenderer& r) {
  const Shape* shape = r.sprite.shape();
  if (shape == nullptr) return;
  const ShapeMesh& mesh = shape->mesh();
  const Transform& t = r.transform();
  const Vector3 scale3 = t.lossyScale();
  // A flip mirrors the shape about its own origin through a negative scale; the reach below
  // therefore takes absolute values.
  const Vector2 scale{scale3.x * (r.flipX ? -1.0f : 1.0f), scale3.y * (r.flipY ? -1.0f : 1.0f)};
  const Affine a = ObjectToScreen(t.position().xy(), t.rotation(), scale);

  // Off screen: the shape's reach around its origin misses the output.
  const float reach =
      mesh.boundsRadius * std::max(std::fabs(scale.x), std::fabs(scale.y)) * pixelsPerUnit_;
  if (a.origin.x + reach < 0 || a.origin.x - reach > width_ || a.origin.y + reach < 0 ||
      a.origin.y - reach > height_) {
    ++stats_.culled;
    return;
  }
  ++stats_.sprites;
  const Material* material = r.material();

  // Fills vertices_ for one mesh and tells whether any part is visible, so a fully transparent one
  // costs no draw call. Invisible parts still get vertices, because the mesh's indices count from
  // the start of the whole array.
  auto emit = [&](const std::vector<Vector2>& points, const std::vector<ShapePart>& parts) {
    vertices_.resize(points.size());
    bool any = false;
    for (const ShapePart& part : parts) {
      const Color shaded = Material::Shade(material, r.color * part.color, unscaledTime_);
      const Rgba8 c = shaded.a > 0 ? Finish(shaded) : Rgba8{0, 0, 0, 0};
      any = any || c.a > 0;
      for (int i = part.firstVertex; i < part.firstVertex + part.vertexCount; ++i) {
        const Vector2 p = a.Apply(points[i]);
        vertices_[i] = {p.x, p.y, c.r, c.g, c.b, c.a, 0, 0};
      }
    }
    return any;
  };
  if (!mesh.fillIndices.empty() && emit(mesh.fillVertices, mesh.fillParts))
    backend.DrawGeometry(RenderLayer::Main, vertices_, mesh.fillIndices);
  // This overwrites the fill's vertices, so the fill has to be submitted first.
  if (!mesh.outlineIndices.empty() && emit(mesh.outlineVertices, mesh.outlineParts)) {
    backend.DrawGeometry(RenderLayer::Main, vertices_, mesh.outlineIndices);
    backend.DrawGeometry(RenderLayer::Glow, vertices_, mesh.outlineIndices);
  }
}

void WorldRenderer::DrawParticles(RenderBackend& backend, ParticleSystem& ps) {
  const auto particles = ps.particles();
  if (particles.empty()) return;
  ++stats_.systems;
  const Transform& t = ps.transform();
  const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
  const Vector3 scale3 = t.lossyScale();
  // World-space particles already carry world positions, so they use an identity pose and only the
  // camera applies.
  const Affine a = local ? ObjectToScreen(t.position().xy(), t.rotation(), {scale3.x, scale3.y})
                         : ObjectToScreen({0, 0}, 0, {1, 1});
  // Half, because h below is measured from the centre: size 0.5 at 60 pixels per unit gives 15, a
  // 30 pixel square. Only the x scale counts.
  const float sizeScale = (local ? std::fabs(scale3.x) : 1.0f) * pixelsPerUnit_ * 0.5f;
  const Material* material = ps.sharedMaterial.get();

  vertices_.resize(particles.size() * 4);
  std::size_t n = 0;
  for (const ParticleSystem::Particle& p : particles) {
    const Color base = p.startColor * ps.colorOverLifetime.Evaluate(p.age / p.lifetime);
    const Color shaded = Material::Shade(material, base, unscaledTime_);
    if (shaded.a <= 0) continue;
    const Vector2 c = a.Apply(p.position);
    // Tiny particles keep a width of at least 1.5 pixels.
    const float h = std::max(0.75f, p.size * sizeScale);
    if (c.x + h < 0 || c.x - h > width_ || c.y + h < 0 || c.y - h > height_) continue;
    const Rgba8 col = Finish(shaded);
    // n advances only for particles that are kept, so their quads stay packed at the front.
    RenderVertex* v = &vertices_[n * 4];
    v[0] = {c.x - h, c.y - h, col.r, col.g, col.b, col.a, 0, 0};
    v[1] = {c.x + h, c.y - h, col.r, col.g, col.b, col.a, 0, 0};
    v[2] = {c.x + h, c.y + h, col.r, col.g, col.b, col.a, 0, 0};
    v[3] = {c.x - h, c.y + h, col.r, col.g, col.b, col.a, 0, 0};
    ++n;
  }
  if (n == 0) return;
  stats_.particles += static_cast<int>(n);
  // The index pattern is the same every frame, so the buffer only grows. The second quad, for
  // example, adds 4, 5, 6, 4, 6, 7.
  while (quadIndices_.size() < n * 6) {
    const int b = static_cast<int>(quadIndices_.size() / 6) * 4;
    quadIndices_.insert(quadIndices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  // Both buffers can be longer than this system needs: skipped particles leave unused vertices,
  // and a larger system leaves extra indices.
  const std::span<const RenderVertex> verts(vertices_.data(), n * 4);
  const std::span<const int> idx(quadIndices_.data(), n * 6);
  backend.DrawGeometry(RenderLayer::Main, verts, idx);
  backend.DrawGeometry(RenderLayer::Glow, verts, idx);
}

}  // namespace platform
