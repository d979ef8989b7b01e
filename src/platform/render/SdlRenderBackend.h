#pragma once

#include <memory>
#include <vector>

#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/internal/BackdropCache.h"
#include "platform/render/internal/RenderQueue.h"
#include "platform/render/internal/SoftwareBloom.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// The backend over an SDL_Renderer that someone else owns (the window). Records the frame like
// every backend and draws it at Composite with SDL_RenderGeometry and SDL_RenderCopy. Bloom:
// the glow layer is drawn at half resolution, halved a few more times with linear filtering,
// the levels are added back up from the smallest, and the result is added onto the frame at
// the bloom intensity. Every step is either a 2:1 linear resample without blending or a 1:1
// additive copy.
//
// On SDL's own software renderer frames are drawn differently: its geometry rasteriser walks
// every triangle's bounding box and, for blended triangles, allocates a temporary surface per
// triangle, which costs a busy frame tens of milliseconds. There all three layers are
// rasterised by our own span rasteriser (textures keep a CPU copy of their pixels for it) and
// bloomed on the CPU, straight into the window's surface (or, where the renderer has none, into
// a streaming texture that is copied to the window once).
class SdlRenderBackend final : public RecordingRenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  [[nodiscard]] int width() const override;
  [[nodiscard]] int height() const override;

  void DrawGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                    std::span<const int> indices = {}, TextureId texture = kNoTexture,
                    BlendMode blend = BlendMode::Alpha) override;

  [[nodiscard]] TextureId CreateTexture(int width, int height,
                                        std::span<const std::uint8_t> rgba) override;
  // A texture from an SDL surface of any format (SDL_ttf output, loaded images); kNoTexture on
  // failure.
  [[nodiscard]] TextureId CreateTextureFromSurface(SDL_Surface* surface);
  bool UpdateTexture(TextureId texture, int width, int height,
                     std::span<const std::uint8_t> rgba) override;
  void DestroyTexture(TextureId texture) override;
  [[nodiscard]] RectI TextureSize(TextureId texture) const override;

  void Composite() override;
  bool ReadPixels(FramePixels& out) override;
  void Present() override;
  [[nodiscard]] const RenderStats& stats() const override { return stats_; }

  // Whether the world layers are rasterised on the CPU (default: on SDL's software renderer).
  void SetCpuRaster(bool on) { cpuRaster_ = on; }
  [[nodiscard]] bool cpuRaster() const { return cpuRaster_; }
  // Whether the CPU path keeps the main layer's unchanged start between frames (and, while
  // nothing glows and the main layer is kept whole, the overlay's unchanged start over it) and
  // starts each frame from that picture. On by default. A sky of flat colours is kept as runs
  // of one colour, so starting from it writes the frame once and reads almost nothing; and
  // where the window's surface still shows the picture, only the rows drawn over it in the
  // frame before are written again.
  void SetKeepBackdrop(bool on) {
    keepBackdrop_ = on;
    backdrop_.Forget();
    overlayKeep_.Forget();
    shown_.picture = nullptr;
  }

  // Halvings of the glow layer below its half-resolution start (the blur's reach).
  static constexpr int kBloomLevels = 4;
  // How strongly the blurred glow is added per unit of intensity.
  static constexpr float kBloomGain = 2.0f;

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Slot {
    TexturePtr texture;
    int w = 0, h = 0;
    std::vector<std::uint32_t> cpu;  // the same pixels for the CPU path
  };

  [[nodiscard]] std::uint32_t FrameFormat() const;
  // The window's surface when the CPU path can draw the frame straight into it (SDL's software
  // renderer on a window, 32-bit RGB of the output size); null otherwise.
  [[nodiscard]] SDL_Surface* WindowSurface(int w, int h) const;
  [[nodiscard]] SDL_Texture* Lookup(TextureId id) const;
  TextureId Store(TexturePtr texture, int w, int h, std::vector<std::uint32_t> cpu);
  bool ConvertToNative(int width, int height, std::span<const std::uint8_t> rgba);
  void DrawLayer(const RenderQueue::Layer& layer, float scale);
  bool EnsureBloomTargets(int w, int h);
  void RunBloom();
  // The whole frame on the CPU; false when the frame texture is unavailable.
  bool CompositeOnCpu();
  // The layer's submissions between two of its marks (default: all of them).
  void DrawLayerOnCpu(PixelTarget target, const RenderQueue::Layer& layer, float scale,
                      RenderQueue::Mark from = {}, const RenderQueue::Mark* to = nullptr);
  // The main layer over the clear colour, from the backdrop cache where it repeats; with
  // overlayNext (nothing is drawn between them) also the overlay, what holds still of it kept
  // over a main layer kept whole. True when it drew the overlay.
  bool DrawMainOnCpu(PixelTarget target, bool overlayNext);
  // The layer's submissions whose kept flag is `which`, in order.
  void DrawSubmissions(PixelTarget target, const RenderQueue::Layer& layer,
                       const std::vector<char>& kept, bool which);
  // Starts the frame from a kept picture: all of it, or where the window's surface still holds
  // it from the frame before, only the rows drawn over since.
  void RestorePicture(PixelTarget target, const KeptPicture& picture);
  // The target holds this picture now (just restored or stored), nothing drawn over it yet.
  void ShowStored(PixelTarget target, const KeptPicture& picture);
  void ClearDrawnRows(int height);
  // Widens the rows' drawn spans by a box of pixels.
  void MarkDrawn(const PixelBox& box);

  SDL_Renderer* renderer_;
  RenderStats stats_;
  std::vector<Slot> textures_;  // index id-1
  std::vector<TextureId> freeIds_;
  std::uint64_t textureChanges_ = 0;   // updates and removals of any texture
  std::vector<std::uint8_t> convert_;  // scratch for RGBA → renderer format

  // Bloom chain: levels_[0] is the half-resolution glow, each next one half of it; scratch_[i]
  // has the size of levels_[i] and takes the upsampled level i+1 before it is added; full_ is
  // the output-sized upsample that is added onto the frame.
  int bloomW_ = 0, bloomH_ = 0;
  bool bloomBroken_ = false;
  TexturePtr levels_[kBloomLevels + 1];
  TexturePtr scratch_[kBloomLevels + 1];
  TexturePtr full_;

  bool cpuRaster_ = false;
  bool drawsOnWindowSurface_ = false;
  TexturePtr frame_;  // streaming, output-sized: the CPU-drawn world where not on the window
  int frameW_ = 0, frameH_ = 0;
  SoftwareBloom cpuBloom_;
  BackdropCache backdrop_;
  SubmissionCache overlayKeep_;  // what holds still of the overlay, over the kept main layer
  bool keepBackdrop_ = true;
  // What the frame target holds under drawnRows_: `picture` at `generation` (none: nothing
  // kept), in the pixels of the last frame drawn.
  struct Shown {
    const KeptPicture* picture = nullptr;
    std::uint64_t generation = 0;
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
  };
  Shown shown_;
  bool shownOnSurface_ = false;  // the last frame was drawn into the window's surface
  bool markDrawn_ = false;       // whether what is drawn now widens drawnRows_
  // Per row of the frame, the span drawn over the picture since it was restored or stored.
  std::vector<KeptPicture::RowSpan> drawnRows_;
};

}  // namespace platform
