#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace platform {
namespace {

TEST(MaterialTest, StoresAnyPropertyAndKeyword) {
  auto m = Material::Create("Boss");
  EXPECT_FALSE(m->HasProperty("_Glow"));
  EXPECT_EQ(m->GetFloat("_Glow"), 0.0f);
  EXPECT_EQ(m->GetColor("_Rim"), Color::clear());
  m->SetFloat("_Glow", 2.5f);
  m->SetFloat("_Glow", 3.0f);
  m->SetColor("_Rim", Color(0, 1, 0, 1));
  EXPECT_EQ(m->GetFloat("_Glow"), 3.0f);
  EXPECT_EQ(m->GetColor("_Rim"), Color(0, 1, 0, 1));
  EXPECT_TRUE(m->HasFloat("_Glow"));
  EXPECT_FALSE(m->HasColor("_Glow"));
  // A keyword the renderers read and one that is only stored behave alike, each on its own.
  for (const char* keyword : {"GHOST_ON", "RIM_ON"}) {
    const char* another = keyword == std::string_view("GHOST_ON") ? "RIM_ON" : "GHOST_ON";
    m->EnableKeyword(keyword);
    m->EnableKeyword(keyword);
    EXPECT_TRUE(m->IsKeywordEnabled(keyword)) << keyword;
    EXPECT_FALSE(m->IsKeywordEnabled(another)) << keyword;
    m->DisableKeyword(keyword);
    EXPECT_FALSE(m->IsKeywordEnabled(keyword)) << keyword;
  }
  m->DisableKeyword("NEVER_SET");
  // Shared: every holder sees the change.
  std::shared_ptr<Material> other = m;
  other->SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(m->GetFloat("_Alpha"), 0.5f);
}

TEST(MaterialTest, ShadeInterpretsTheKnownNames) {
  Material m;
  const Color base{0.2f, 0.4f, 0.8f, 1};
  EXPECT_EQ(m.Shade(base, 0), base);
  EXPECT_EQ(Material::Shade(nullptr, base, 0), base);

  m.SetFloat("_Alpha", 0.25f);
  m.SetColor("_Color", Color(0.5f, 1, 1, 1));
  Color c = m.Shade(base, 0);
  EXPECT_FLOAT_EQ(c.r, 0.1f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);

  // A hit flash at half alpha goes halfway to its colour.
  m.SetColor("_HitEffectColor", Color(1, 1, 1, 0.5f));
  c = m.Shade(base, 0);
  EXPECT_FLOAT_EQ(c.r, 0.55f);
  EXPECT_FLOAT_EQ(c.b, 0.9f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);

  // Blinking: on in the first half of each blink, off in the second.
  Material f;
  f.EnableKeyword(Material::kFlickerOn);
  const float blink = 1.0f / Material::kFlickerHz;
  EXPECT_EQ(f.Shade(base, blink * 0.25f).a, 1.0f);
  EXPECT_EQ(f.Shade(base, blink * 0.75f).a, 0.0f);
  EXPECT_EQ(f.Shade(base, blink * 3.25f).a, 1.0f);

  // Ghost: always translucent, and pulsing.
  Material g;
  g.EnableKeyword(Material::kGhostOn);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100; ++i) {
    const float a = g.Shade(base, i * 0.01f / Material::kGhostHz).a;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_GT(lo, 0.2f);
  EXPECT_LT(hi, 0.9f);
  EXPECT_GT(hi - lo, 0.3f);
}

}  // namespace
}  // namespace platform
