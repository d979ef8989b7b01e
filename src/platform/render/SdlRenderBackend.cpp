/*
 * Draws the recorded frame through an SDL_Renderer by one of two paths. For a software renderer
 * Composite tries CompositeOnCpu, which rasterises the batches itself from CPU copies of the
 * textures and reuses kept pictures of submissions that held still. Otherwise, or when that
 * returns false, DrawLayer replays the batches as SDL calls and RunBloom blurs the glow in render
 * targets. Textures therefore live twice, and textureChanges_ tells the caches when their pixels
 * change. On the CPU path shown_, shownOnSurface_ and drawnRows_ carry what the window's surface
 * holds from one frame to the next.
 */
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

// DrawLayer casts our vertex array to SDL_Vertex, so a change to either layout has to stop the
// build here rather than garble the geometry.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Every texture we create is in the software renderer's native format, so blits never convert.
constexpr Uint32 kNativeFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode ToSdl(BlendMode b) {
  return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// The CPU-drawn frame's format: the window's when that is ours without the alpha byte (its
// pixels are always opaque, so they are the same bytes), which makes the copy to the window
// a plain copy instead of a conversion.
Uint32 SdlRenderBackend::FrameFormat() const {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  return format == SDL_PIXELFORMAT_RGB888 ? format : kNativeFormat;
}

namespace {

double Millis(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void SdlRenderBackend::TextureDeleter::operator()(SDL_Texture* t) const {
  if (t != nullptr) SDL_DestroyTexture(t);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    cpuRaster_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer draws into the window's own surface and presents it as it is.
    drawsOnWindowSurface_ = cpuRaster_ && info.name != nullptr &&
                            std::string_view(info.name) == "software" &&
                            SDL_RenderGetWindow(renderer_) != nullptr;
  }
}

// Returns the window's surface only if it can serve as the frame's target as it is: same size,
// 32-bit pixels in one of two layouts, and a pitch that is a multiple of 4, because PixelTarget
// counts its pitch in pixels. Null sends CompositeOnCpu to the streaming texture instead.
SDL_Surface* SdlRenderBackend::WindowSurface(int w, int h) const {
  if (!drawsOnWindowSurface_) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (s == nullptr || s->w != w || s->h != h || s->pixels == nullptr || (s->pitch % 4) != 0)
    return nullptr;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
}

SdlRenderBackend::~SdlRenderBackend() = default;

int SdlRenderBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderBackend::DrawGeometry(RenderLayer layer, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices, TextureId texture,
                                    BlendMode blend) {
  // DrawLayer would hand SDL a null texture for an unknown id and so draw plain coloured
  // triangles; such geometry is dropped before it is recorded.
  if (texture != kNoTexture && Lookup(texture) == nullptr) return;
  RecordingRenderBackend::DrawGeometry(layer, vertices, indices, texture, blend);
}

// Ids are slot numbers plus one, which leaves 0 for kNoTexture. A destroyed texture's slot stays
// in the vector with a null pointer, so its id also gives null until Store hands it out again.
SDL_Texture* SdlRenderBackend::Lookup(TextureId id) const {
  if (id == kNoTexture || id > textures_.size()) return nullptr;
  return textures_[id - 1].texture.get();
}

TextureId SdlRenderBackend::Store(TexturePtr texture, int w, int h,
                                  std::vector<std::uint32_t> cpu) {
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // Freed ids are used again, last freed first, so a caller must not hold on to an id after
  // DestroyTexture: it may come to name another texture.
  if (!freeIds_.empty()) {
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id - 1] = {std::move(texture), w, h, std::move(cpu)};
    return id;
  }
  textures_.push_back({std::move(texture), w, h, std::move(cpu)});
  return static_cast<TextureId>(textures_.size());
}

// Leaves the converted pixels in convert_, a buffer shared by the callers and overwritten by the
// next conversion. Input shorter than width × height × 4 bytes is refused (64×32 needs 8192);
// extra bytes are ignored.
bool SdlRenderBackend::ConvertToNative(int width, int height, std::span<const std::uint8_t> rgba) {
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < bytes) return false;
  convert_.resize(bytes);
  return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4,
                           kNativeFormat, convert_.data(), width * 4) == 0;
}

TextureId SdlRenderBackend::CreateTexture(int width, int height,
                                          std::span<const std::uint8_t> rgba) {
  if (!ConvertToNative(width, height, rgba)) return kNoTexture;
  TexturePtr tex(
      SDL_CreateTexture(renderer_, kNativeFormat, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!tex || SDL_UpdateTexture(tex.get(), nullptr, convert_.data(), width * 4) != 0) {
    Log::Warning(std::string("Cannot create a texture: ") + SDL_GetError());
    return kNoTexture;
  }
  // DrawLayerOnCpu samples this copy, not the SDL texture, so both have to be filled with the same
  // pixels.
  std::vector<std::uint32_t> cpu(static_cast<std::size_t>(width) * height);
  std::memcpy(cpu.data(), convert_.data(), cpu.size() * 4);
  return Store(std::move(tex), width, height, std::move(cpu));
}

// The caller keeps ownership of the surface; only the converted copy made here is freed.
TextureId SdlRenderBackend::CreateTextureFromSurface(SDL_Surface* surface) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return kNoTexture;
  SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, kNativeFormat, 0);
  if (native == nullptr) {
    Log::Warning(std::string("Cannot convert a surface: ") + SDL_GetError());
    return kNoTexture;
  }
  TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, native));
  const int w = native->w, h = native->h;
  std::vector<std::uint32_t> cpu(static_cast<std::size_t>(w) * h);
  if (SDL_LockSurface(native) == 0) {
    // Row by row, because a surface's pitch can be larger than w * 4 while the CPU copy is tightly
    // packed.
    for (int y = 0; y < h; ++y)
      std::memcpy(cpu.data() + static_cast<std::size_t>(y) * w,
                  static_cast<const std::uint8_t*>(native->pixels) + y * native->pitch, w * 4);
    SDL_UnlockSurface(native);
  }
  SDL_FreeSurface(native);
  if (!tex) {
    Log::Warning(std::string("Cannot create a texture: ") + SDL_GetError());
    return kNoTexture;
  }
  return Store(std::move(tex), w, h, std::move(cpu));
}

bool SdlRenderBackend::UpdateTexture(TextureId texture, int width, int height,
                                     std::span<const std::uint8_t> rgba) {
  const RectI size = TextureSize(texture);
  if (size.w == 0 || size.w != width || size.h != height) return false;
  if (!ConvertToNative(width, height, rgba)) return false;
  // The count goes into the Prepare calls of both caches. The recorded submissions look the same
  // after an update, since the id does not change, so this is how the caches learn that a kept
  // picture may show old pixels.
  ++textureChanges_;
  std::memcpy(textures_[texture - 1].cpu.data(), convert_.data(), convert_.size());
  return SDL_UpdateTexture(Lookup(texture), nullptr, convert_.data(), width * 4) == 0;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  if (Lookup(texture) == nullptr) return;
  ++textureChanges_;
  // Emptying the slot releases the SDL texture and the CPU pixels, and makes Lookup return null,
  // so destroying the same id twice does not put it on the free list twice.
  textures_[texture - 1] = {};
  freeIds_.push_back(texture);
}

RectI SdlRenderBackend::TextureSize(TextureId texture) const {
  if (Lookup(texture) == nullptr) return {};
  const Slot& s = textures_[texture - 1];
  return {0, 0, s.w, s.h};
}

// Replays one layer's batches onto the current target. scale maps output pixels onto a smaller
// target (the half-resolution glow).
void SdlRenderBackend::DrawLayer(const RenderQueue::Layer& layer, float scale) {
  SDL_RenderSetScale(renderer_, scale, scale);
  bool clipping = false;
  RectI clip;
  for (const DrawBatch& b : layer.batches) {
    // SDL's clip is touched only when it differs from the last batch's. The rectangle is compared
    // only for clipped batches, as it has no meaning for the others.
    if (b.clipped != clipping || (b.clipped && !(b.clip == clip))) {
      if (b.clipped) {
        const SDL_Rect r{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
        SDL_RenderSetClipRect(renderer_, &r);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      clipping = b.clipped;
      clip = b.clip;
    }
    SDL_Texture* tex = Lookup(b.texture);
    ++stats_.batches;
    if (b.kind == DrawBatch::Kind::Geometry) {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
      // The blend mode belongs to the texture and stays from its last use, so it is set for each
      // batch. Colour modulation needs no reset here: SDL_RenderGeometry takes colours from the
      // vertices and ignores the texture's own.
      if (tex != nullptr) SDL_SetTextureBlendMode(tex, ToSdl(b.blend));
      SDL_RenderGeometry(renderer_, tex,
                         reinterpret_cast<const SDL_Vertex*>(layer.vertices.data() + b.firstVertex),
                         b.vertexCount, layer.indices.data() + b.firstIndex, b.indexCount);
    } else if (tex != nullptr) {
      ++stats_.textureDraws;
      SDL_SetTextureBlendMode(tex, ToSdl(b.blend));
      // Modulation also stays on the texture between draws; without setting it each time a copy
      // would take the tint of the copy before.
      SDL_SetTextureColorMod(tex, b.modulate.r, b.modulate.g, b.modulate.b);
      SDL_SetTextureAlphaMod(tex, b.modulate.a);
      const SDL_Rect src{
          static_cast<int>(std::lround(b.src.x)), static_cast<int>(std::lround(b.src.y)),
          static_cast<int>(std::lround(b.src.w)), static_cast<int>(std::lround(b.src.h))};
      const SDL_FRect dst{b.dst.x, b.dst.y, b.dst.w, b.dst.h};
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
  }
  // The clip and scale are renderer state, and the full-target copies in RunBloom would be cut or
  // shrunk if they were left set.
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
}

// Makes the bloom targets for an output of w × h, or keeps them while the size is unchanged. After
// one failure bloomBroken_ stays set, so the warning is logged once and later frames go without
// bloom instead of trying again.
bool SdlRenderBackend::EnsureBloomTargets(int w, int h) {
  if (bloomBroken_) return false;
  if (w == bloomW_ && h == bloomH_ && full_) return true;
  auto make = [this](int tw, int th) {
    TexturePtr t(SDL_CreateTexture(renderer_, kNativeFormat, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, tw), std::max(1, th)));
    if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  };
  bool ok = true;
  for (int i = 0; i <= kBloomLevels; ++i) {
    // Level i is the output halved i + 1 times: at 1920×1080 level 0 is 960×540 and level 1 is
    // 480×270. make raises a side that reaches 0 to 1.
    const int lw = w >> (i + 1), lh = h >> (i + 1);
    levels_[i] = make(lw, lh);
    scratch_[i] = make(lw, lh);
    ok = ok && levels_[i] && scratch_[i];
  }
  full_ = make(w, h);
  ok = ok && full_;
  if (!ok) {
    Log::Warning(std::string("Bloom is off: no render targets (") + SDL_GetError() + ")");
    bloomBroken_ = true;
    return false;
  }
  bloomW_ = w;
  bloomH_ = h;
  return true;
}

// Glow layer → half resolution → halvings → summed back up → added onto the frame.
void SdlRenderBackend::RunBloom() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w < 4 || h < 4 || !EnsureBloomTargets(w, h)) return;

  SDL_SetRenderTarget(renderer_, levels_[0].get());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawLayer(queue_.layer(RenderLayer::Glow), 0.5f);

  // Down: plain 2:1 linear resamples (a 2×2 box each).
  for (int i = 1; i <= kBloomLevels; ++i) {
    SDL_SetRenderTarget(renderer_, levels_[i].get());
    // With blending off the copy overwrites the whole target, so these levels need no clear and
    // keep nothing of the last frame.
    SDL_SetTextureBlendMode(levels_[i - 1].get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, levels_[i - 1].get(), nullptr, nullptr);
  }
  // Up: each level is resampled into its parent's scratch, then added onto the parent 1:1.
  for (int i = kBloomLevels; i >= 1; --i) {
    SDL_SetRenderTarget(renderer_, scratch_[i - 1].get());
    SDL_SetTextureBlendMode(levels_[i].get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, levels_[i].get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, levels_[i - 1].get());
    SDL_SetTextureBlendMode(scratch_[i - 1].get(), SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(scratch_[i - 1].get(), 255, 255, 255);
    SDL_RenderCopy(renderer_, scratch_[i - 1].get(), nullptr, nullptr);
  }
  // The sum is scaled up to full size once, so the passes below only add full_ onto the frame
  // pixel for pixel.
  SDL_SetRenderTarget(renderer_, full_.get());
  SDL_SetTextureBlendMode(levels_[0].get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, levels_[0].get(), nullptr, nullptr);

  // Onto the frame, in passes of at most full strength (colour modulation caps at 255).
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(full_.get(), SDL_BLENDMODE_ADD);
  float strength = bloom_ * kBloomGain;
  // A strength of 2.5 takes three passes, with modulations 255, 255 and 128. Four passes are the
  // limit, so anything above 4 adds no more light; a remainder of 0.002 or less is too faint to
  // matter in 8 bits.
  for (int pass = 0; pass < 4 && strength > 0.002f; ++pass) {
    const float s = std::min(strength, 1.0f);
    const auto m = static_cast<Uint8>(std::lround(s * 255.0f));
    SDL_SetTextureColorMod(full_.get(), m, m, m);
    SDL_RenderCopy(renderer_, full_.get(), nullptr, nullptr);
    strength -= s;
  }
  stats_.bloomComposited = true;
}

// Draws the part of a layer between two marks, or to its end when to is null. DrawMainOnCpu and
// DrawSubmissions use this to continue on top of a kept picture, so a start mark has to lie
// exactly where the picture's last submission ended.
void SdlRenderBackend::DrawLayerOnCpu(PixelTarget target, const RenderQueue::Layer& layer,
                                      float scale, RenderQueue::Mark from,
                                      const RenderQueue::Mark* to) {
  const RenderQueue::Mark end = to ? *to : layer.end();
  // The batch `from` stopped in may go on past it; copies are whole submissions.
  for (int i = std::max(0, from.batches - 1); i < end.batches; ++i) {
    const DrawBatch& b = layer.batches[i];
    int firstIndex = b.firstIndex, indexCount = b.indexCount;
    if (b.kind == DrawBatch::Kind::Geometry) {
      // Cuts a merged batch at the marks. If it covers indices 60 to 119 and from stopped at 90,
      // drawing starts at 90 with 30 indices. If from stopped at the batch's end the count is 0
      // and the batch is skipped.
      firstIndex = std::max(firstIndex, from.indices);
      indexCount = std::min(b.firstIndex + b.indexCount, end.indices) - firstIndex;
      if (indexCount <= 0) continue;
    } else if (i < from.batches) {
      continue;
    }
    ++stats_.batches;
    // The box is noted even if the batch then turns out to have no texture; that costs some extra
    // restoring but never leaves a drawn pixel unmarked.
    if (markDrawn_) MarkDrawn(DrawnBox(layer, b, firstIndex, indexCount));
    const RectI* clip = b.clipped ? &b.clip : nullptr;
    TextureView view;
    const TextureView* tex = nullptr;
    if (b.texture != kNoTexture) {
      if (Lookup(b.texture) == nullptr) continue;
      const Slot& slot = textures_[b.texture - 1];
      view = {slot.cpu.data(), slot.w, slot.h};
      tex = &view;
    }
    if (b.kind == DrawBatch::Kind::Geometry) {
      SoftwareRasterizer::DrawTriangles(
          target, std::span(layer.vertices).subspan(b.firstVertex, b.vertexCount),
          std::span(layer.indices).subspan(firstIndex, indexCount), b.blend, clip, scale, tex);
      continue;
    }
    if (tex == nullptr) continue;
    // A copy is a textured quad.
    ++stats_.textureDraws;
    // Texels become fractions of the texture: x 32 in a texture 128 wide gives u 0.25. Unlike
    // DrawLayer, which rounds the source to whole texels, this keeps fractions.
    const float u0 = b.src.x / view.width, v0 = b.src.y / view.height;
    const float u1 = (b.src.x + b.src.w) / view.width, v1 = (b.src.y + b.src.h) / view.height;
    const Rgba8 m = b.modulate;
    const RenderVertex quad[4] = {
        {b.dst.x, b.dst.y, m.r, m.g, m.b, m.a, u0, v0},
        {b.dst.x + b.dst.w, b.dst.y, m.r, m.g, m.b, m.a, u1, v0},
        {b.dst.x + b.dst.w, b.dst.y + b.dst.h, m.r, m.g, m.b, m.a, u1, v1},
        {b.dst.x, b.dst.y + b.dst.h, m.r, m.g, m.b, m.a, u0, v1}};
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    SoftwareRasterizer::DrawTriangles(target, quad, kQuad, b.blend, clip, scale, tex);
  }
}

// Draws the main layer, and the overlay too when overlayNext allows it and the main picture can
// come whole from the cache or is just the clear colour. Returns whether the overlay was drawn, so
// that CompositeOnCpu does not draw it twice.
bool SdlRenderBackend::DrawMainOnCpu(PixelTarget target, bool overlayNext) {
  const RenderQueue::Layer& main = queue_.layer(RenderLayer::Main);
  const Rgba8 c = ToRgba8(clear_);
  if (!keepBackdrop_) {
    // The target will hold no kept picture, so a later RestorePicture must not take it for one and
    // restore only some rows.
    shown_.picture = nullptr;
    SoftwareRasterizer::Clear(target, c);
    DrawLayerOnCpu(target, main, 1.0f);
    return false;
  }
  const std::uint32_t clear = SoftwareRasterizer::Pack({c.r, c.g, c.b, 255});
  const BackdropCache::Plan plan =
      backdrop_.Prepare(main, clear, target.width, target.height, textureChanges_);
  bool overlayDrawn = false;
  const bool noMain = main.marks.empty();
  if (overlayNext && (noMain || (plan.store == 0 && backdrop_.KeepsWhole(main, plan)))) {
    // The whole main layer is the kept one (or the clear colour alone): what holds still of the
    // overlay is kept over it. Under it lies the main picture, or the clear colour, by name.
    const RenderQueue::Layer& overlay = queue_.layer(RenderLayer::Overlay);
    // Names what lies under the overlay in one number. The clear colour fills the low 32 bits and
    // bit 63 sets it apart from picture generations: 0xFF000000 becomes 0x80000000FF000000. A
    // change below thus gives the overlay cache another key.
    const std::uint64_t below =
        noMain ? (std::uint64_t{1} << 63) | clear : backdrop_.picture().generation();
    const SubmissionCache::Plan over =
        overlayKeep_.Prepare(overlay, below, target.width, target.height, textureChanges_);
    stats_.backdropSubmissions = plan.reuse;
    if (over.reuse) {
      RestorePicture(target, overlayKeep_.picture());
      stats_.backdropSubmissions += overlayKeep_.keptCount();
      DrawSubmissions(target, overlay, overlayKeep_.kept(), false);
    } else {
      if (noMain) {
        SoftwareRasterizer::Clear(target, c);
        shown_.picture = nullptr;
      } else {
        RestorePicture(target, backdrop_.picture());
      }
      if (over.store) {
        // The kept submissions are drawn and stored before the others, so the stored picture does
        // not contain the ones that change. ShowStored then empties the row marks, and the last
        // call marks just what lies over the picture.
        DrawSubmissions(target, overlay, overlayKeep_.kept(), true);
        overlayKeep_.Store(target);
        ShowStored(target, overlayKeep_.picture());
        DrawSubmissions(target, overlay, overlayKeep_.kept(), false);
      } else {
        DrawLayerOnCpu(target, overlay, 1.0f);
      }
    }
    overlayKeep_.Remember(overlay);
    overlayDrawn = true;
  } else {
    overlayKeep_.Forget();
    if (plan.reuse > 0) {
      RestorePicture(target, backdrop_.picture());
    } else {
      SoftwareRasterizer::Clear(target, c);
      shown_.picture = nullptr;
    }
    stats_.backdropSubmissions = plan.reuse;
    // marks[k] is the end of submission k, so with 40 reused submissions drawing goes on from
    // marks[39]. With none reused the default mark starts at the beginning.
    const RenderQueue::Mark from =
        plan.reuse > 0 ? main.marks[plan.reuse - 1] : RenderQueue::Mark{};
    if (plan.store > 0) {
      const RenderQueue::Mark cut = main.marks[plan.store - 1];
      DrawLayerOnCpu(target, main, 1.0f, from, &cut);
      // The picture has to be taken exactly at the cut. With reuse 40 and store 50, submissions 40
      // to 49 are drawn, the target is stored, and 50 onward are drawn over it.
      backdrop_.Store(target, plan.store);
      ShowStored(target, backdrop_.picture());
      DrawLayerOnCpu(target, main, 1.0f, cut);
    } else {
      DrawLayerOnCpu(target, main, 1.0f, from);
    }
  }
  backdrop_.Remember(main);
  return overlayDrawn;
}

void SdlRenderBackend::DrawSubmissions(PixelTarget target, const RenderQueue::Layer& layer,
                                       const std::vector<char>& kept, bool which) {
  // Runs of neighbouring submissions go in one call.
  const int n = static_cast<int>(std::min(kept.size(), layer.marks.size()));
  // For flags 1, 1, 0, 1 and which true this makes two calls, one for submissions 0 and 1 and one
  // for 3. Each run starts at the mark before it, so the skipped submission is not drawn although
  // it may share a batch with its neighbours.
  for (int k = 0; k < n;) {
    if ((kept[k] != 0) != which) {
      ++k;
      continue;
    }
    int end = k + 1;
    while (end < n && (kept[end] != 0) == which) ++end;
    const RenderQueue::Mark from = k > 0 ? layer.marks[k - 1] : RenderQueue::Mark{};
    DrawLayerOnCpu(target, layer, 1.0f, from, &layer.marks[end - 1]);
    k = end;
  }
}

void SdlRenderBackend::ShowStored(PixelTarget target, const KeptPicture& picture) {
  // What the target holds now is the new picture.
  shown_.picture = &picture;
  shown_.generation = picture.generation();
  ClearDrawnRows(target.height);
}

// Brings the target back to the picture, at best by rewriting only the spans in drawnRows_. That
// is right only if the target is the same memory, with the same size and pitch, and last held this
// very generation of the picture; otherwise it is copied whole.
void SdlRenderBackend::RestorePicture(PixelTarget target, const KeptPicture& picture) {
  // The window's surface still shows the frame before: where that was the same picture, only
  // the rows drawn over it need the picture again.
  const bool same = shownOnSurface_ && shown_.picture == &picture &&
                    shown_.generation == picture.generation() && shown_.pixels == target.pixels &&
                    shown_.width == target.width && shown_.height == target.height &&
                    shown_.pitch == target.pitch &&
                    drawnRows_.size() == static_cast<std::size_t>(target.height);
  if (same) {
    picture.RestoreRows(target, drawnRows_);
    // Rows nothing was drawn on have an empty span (x0 not below x1) and are not counted.
    for (const KeptPicture::RowSpan& r : drawnRows_) stats_.backdropRows += r.x0 < r.x1;
  } else {
    picture.Restore(target);
    stats_.backdropRows = target.height;
  }
  ShowStored(target, picture);
}

void SdlRenderBackend::ClearDrawnRows(int height) {
  drawnRows_.assign(static_cast<std::size_t>(height), KeptPicture::RowSpan{});
}

// Adds a box to the marked rows, cut to the target's height; y1 and x1 are exclusive. Each row
// keeps a single span, so marks at 10–20 and 80–90 become 10–90: the restore may cover more than
// was drawn, but not less.
void SdlRenderBackend::MarkDrawn(const PixelBox& box) {
  if (box.empty()) return;
  const int h = static_cast<int>(drawnRows_.size());
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, h); ++y) {
    KeptPicture::RowSpan& r = drawnRows_[static_cast<std::size_t>(y)];
    if (r.x0 >= r.x1) {
      r = {box.x0, box.x1};
    } else {
      r.x0 = std::min(r.x0, box.x0);
      r.x1 = std::max(r.x1, box.x1);
    }
  }
}

// Returns false when there is no usable target, and Composite then draws the frame with SDL calls
// instead. No pixel has been drawn at any of those exits.
bool SdlRenderBackend::CompositeOnCpu() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // Straight into the window's surface where the renderer presents that, which saves a copy
  // of the whole frame; otherwise into a streaming texture copied to the window.
  SDL_Surface* surface = WindowSurface(w, h);
  PixelTarget target;
  if (surface != nullptr) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    target = {static_cast<std::uint32_t*>(surface->pixels), w, h, surface->pitch / 4};
  } else {
    if (!frame_ || w != frameW_ || h != frameH_) {
      frame_.reset(
          SDL_CreateTexture(renderer_, FrameFormat(), SDL_TEXTUREACCESS_STREAMING, w, h));
      if (!frame_) return false;
      SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
      frameW_ = w;
      frameH_ = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_.get(), nullptr, &pixels, &pitch) != 0) return false;
    // SDL gives the pitch in bytes and the rasteriser steps in pixels: 7680 bytes are 1920.
    target = {static_cast<std::uint32_t*>(pixels), w, h, pitch / 4};
  }

  // The surface keeps its pixels from one frame to the next (a texture's are not promised);
  // a surface SDL made anew does not carry our tag.
  shownOnSurface_ = shownOnSurface_ && surface != nullptr && surface->userdata == &shown_;
  const bool glows = bloom_ > 0 && !queue_.layer(RenderLayer::Glow).batches.empty();
  const Uint64 t0 = SDL_GetPerformanceCounter();
  markDrawn_ = true;
  // Without a glow between them the overlay goes straight on after the main layer.
  const bool overlayDrawn = DrawMainOnCpu(target, !glows);
  const Uint64 t1 = SDL_GetPerformanceCounter();
  if (glows) {
    // The glow goes into its own half-size buffer, whose boxes would mark the wrong rows of the
    // frame, so marking pauses until the result is added.
    markDrawn_ = false;
    cpuBloom_.Begin(w, h);
    DrawLayerOnCpu(cpuBloom_.glow(), queue_.layer(RenderLayer::Glow), 0.5f);
    cpuBloom_.Blur();
    cpuBloom_.AddOnto(target, bloom_ * kBloomGain);
    // Blurred light reaches past the boxes of the glow's submissions. Unless its whole reach is
    // marked, a partial restore would leave this glow in place and the next one would be added on
    // top.
    MarkDrawn(cpuBloom_.Reach(w, h));
    markDrawn_ = true;
    stats_.bloomComposited = true;
  }
  const Uint64 t2 = SDL_GetPerformanceCounter();
  if (!overlayDrawn) DrawLayerOnCpu(target, queue_.layer(RenderLayer::Overlay), 1.0f);
  markDrawn_ = false;
  const Uint64 t3 = SDL_GetPerformanceCounter();
  shownOnSurface_ = surface != nullptr;
  // Written only after drawing, because RestorePicture compares the new target with the values of
  // the frame before.
  shown_.pixels = target.pixels;
  shown_.width = target.width;
  shown_.height = target.height;
  shown_.pitch = target.pitch;
  if (surface != nullptr) {
    surface->userdata = &shown_;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    SDL_UnlockTexture(frame_.get());
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    // SDL queues render commands; flushing runs the copy now, so that its time falls before t4 and
    // counts towards worldMs.
    SDL_RenderFlush(renderer_);
  }
  const Uint64 t4 = SDL_GetPerformanceCounter();
  stats_.worldMs = Millis(t0, t1) + Millis(t3, t4);
  stats_.bloomMs = Millis(t1, t2);
  stats_.overlayMs = Millis(t2, t3);
  return true;
}

void SdlRenderBackend::Composite() {
  stats_ = {};
  stats_.drawCalls = queue_.submissions();
  for (int i = 0; i < kRenderLayerCount; ++i)
    stats_.triangles[i] = queue_.layer(static_cast<RenderLayer>(i)).triangleCount();

  if (cpuRaster_ && CompositeOnCpu()) return;
  // This frame does not go through the CPU path's bookkeeping, so the next one must not trust
  // drawnRows_ and has to restore its picture whole.
  shownOnSurface_ = false;

  const Uint64 t0 = SDL_GetPerformanceCounter();
  SDL_SetRenderTarget(renderer_, nullptr);
  const Rgba8 c = ToRgba8(clear_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  DrawLayer(queue_.layer(RenderLayer::Main), 1.0f);
  // Without the flush the queued main layer would be drawn later and its time charged to the bloom
  // or the overlay.
  SDL_RenderFlush(renderer_);
  const Uint64 t1 = SDL_GetPerformanceCounter();
  if (bloom_ > 0 && !queue_.layer(RenderLayer::Glow).batches.empty()) {
    RunBloom();
    SDL_RenderFlush(renderer_);
  }
  const Uint64 t2 = SDL_GetPerformanceCounter();
  DrawLayer(queue_.layer(RenderLayer::Overlay), 1.0f);
  SDL_RenderFlush(renderer_);
  const Uint64 t3 = SDL_GetPerformanceCounter();
  stats_.worldMs = Millis(t0, t1);
  stats_.bloomMs = Millis(t1, t2);
  stats_.overlayMs = Millis(t2, t3);
}

bool SdlRenderBackend::ReadPixels(FramePixels& out) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (out.width() != w || out.height() != h) out.Resize(w, h);
  // SDL reads from the current target, so the output is selected first.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
    Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderBackend::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
