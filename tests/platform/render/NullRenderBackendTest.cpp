#include <gtest/gtest.h>

#include <vector>

#include "platform/render/NullRenderBackend.h"

namespace platform {
namespace {

std::vector<RenderVertex> Triangle(float x) {
  return {
      {x, 0, 255, 0, 0, 255, 0, 0}, {x + 1, 0, 255, 0, 0, 255, 0, 0}, {x, 1, 255, 0, 0, 255, 0, 0}};
}

// Same-state submissions merge into one batch with rebased indices; a change of state (blend,
// clip, texture) or an interleaved copy starts a new one.
TEST(NullRenderBackendTest, RecordsAndBatchesSubmissionsPerLayer) {
  NullRenderBackend b(320, 200);
  std::vector<std::uint8_t> px(16, 255);
  const TextureId tex = b.CreateTexture(2, 2, px);
  b.BeginFrame(Color::black());
  const int idx[] = {0, 1, 2, 2, 1, 7};  // the second triangle points outside: dropped
  b.DrawGeometry(RenderLayer::Main, Triangle(0));
  b.DrawGeometry(RenderLayer::Main, Triangle(5), idx);
  b.DrawGeometry(RenderLayer::Main, Triangle(9), {}, kNoTexture, BlendMode::Additive);
  b.SetClipRect({0, 0, 10, 10});
  b.DrawGeometry(RenderLayer::Main, Triangle(9), {}, kNoTexture, BlendMode::Additive);
  b.ClearClipRect();
  b.DrawTexture(RenderLayer::Overlay, tex, {0, 0, 10, 10});
  b.DrawTexture(RenderLayer::Overlay, 99, {0, 0, 10, 10});  // unknown texture: nothing
  b.DrawGeometry(RenderLayer::Glow, Triangle(0));
  b.SetBloomIntensity(0.5f);
  b.EndFrame();

  const auto& main = b.queue().layer(RenderLayer::Main);
  ASSERT_EQ(main.batches.size(), 3u);
  EXPECT_EQ(main.batches[0].vertexCount, 6);
  EXPECT_EQ(main.batches[0].indexCount, 6);
  EXPECT_EQ(std::vector<int>(main.indices.begin(), main.indices.begin() + 6),
            (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(main.batches[2].clipped);
  EXPECT_EQ(b.stats().triangles[0], 4);
  EXPECT_EQ(b.stats().textureDraws, 1);
  EXPECT_TRUE(b.stats().bloomComposited);
  EXPECT_EQ(b.framesPresented(), 1);

  b.BeginFrame(Color::white());  // a new frame forgets the old one, bloom included
  b.EndFrame();
  EXPECT_EQ(b.stats().batches, 0);
  EXPECT_FALSE(b.stats().bloomComposited);
  FramePixels out;
  EXPECT_FALSE(b.ReadPixels(out));
  b.DestroyTexture(tex);
  EXPECT_EQ(b.liveTextures(), 0);
}

}  // namespace
}  // namespace platform
