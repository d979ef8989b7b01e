#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Camera;
class ParticleSystem;
class PostProcessVolume;
class RenderBackend;
class SpriteRenderer;
struct ShapeMesh;

// Draws a scene's world through its main camera. Sprite renderers, particle systems, cameras
// and volumes sign themselves in while enabled on active objects. Each frame, in sortingOrder
// (ties in creation order): fills to the main layer, outlines and particles to the main and
// the glow layer; every colour goes through the active volume's colour adjustment, and its
// bloom intensity goes to the backend.
class WorldRenderer final : public SceneSystem {
 public:
  struct FrameStats {
    int sprites = 0;    // drawn
    int culled = 0;     // outside the view
    int particles = 0;  // drawn
    int systems = 0;
  };

  explicit WorldRenderer(Scene& scene) : scene_(&scene) {}
  ~WorldRenderer() override;
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the frame the caller began; sets its clear colour and bloom intensity.
  void Render(RenderBackend& backend);

  [[nodiscard]] Camera* mainCamera() const;
  [[nodiscard]] PostProcessVolume* activeVolume() const;
  [[nodiscard]] const FrameStats& lastFrame() const { return stats_; }

  void Add(SpriteRenderer& r);
  void Remove(SpriteRenderer& r);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(PostProcessVolume& v);
  void Remove(PostProcessVolume& v);

  // Orders renderers created earlier before later ones of the same sortingOrder.
  static std::uint64_t NextCreationIndex();

 private:
  struct Drawable {
    SpriteRenderer* sprite = nullptr;
    ParticleSystem* particles = nullptr;
    int order = 0;
    std::uint64_t creation = 0;
  };
  // Pixels from world units: screen = origin + axisX * x + axisY * y.
  struct Affine {
    Vector2 origin, axisX, axisY;
    [[nodiscard]] Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
  };

  void SortIfNeeded();
  void SetIndex(std::size_t i);
  void RemoveAt(int index);
  [[nodiscard]] Rgba8 Finish(Color c);
  [[nodiscard]] Affine ObjectToScreen(Vector2 position, float degrees, Vector2 scale) const;
  void DrawSprite(RenderBackend& backend, SpriteRenderer& r);
  void DrawParticles(RenderBackend& backend, ParticleSystem& p);

  Scene* scene_;
  std::vector<Drawable> drawables_;
  std::vector<Camera*> cameras_;
  std::vector<PostProcessVolume*> volumes_;
  bool dirty_ = false;

  // This frame's view and colour state.
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 1;
  Vector2 cameraPos_;
  float cameraRot_ = 0;
  float unscaledTime_ = 0;
  ColorAdjustments adjust_;
  Color lastIn_{-1, -1, -1, -1};
  Rgba8 lastOut_;
  FrameStats stats_;

  // Reused every frame.
  std::vector<RenderVertex> vertices_;
  std::vector<int> quadIndices_;
};

}  // namespace platform
