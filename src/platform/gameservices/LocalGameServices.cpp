/*
 * Keeps achievement progress in memory, mirrors it to a file and shows it as an overlay on the
 * current scene. The constructor loads the records, ReportProgress merges each report into them,
 * and the destructor writes repeat counts that are still pending. Achievements() joins the
 * definitions with the records, and OverlayText() turns that into the one text that both the log
 * and the panel use. Completions are posted to the engine's main thread, so they do not run inside
 * the request that asked for them.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gameservices/GameServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/internal/StoredJson.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {

namespace {

// Runs a completion on the main thread next frame, if there is an engine to run it.
void Complete(LifeToken owner, std::function<void()> fn) {
  // Without an engine the completion is dropped rather than run inline, so the caller's callback
  // is then not called.
  if (Engine* engine = Engine::TryCurrent())
    engine->mainThread().Post(std::move(owner), std::move(fn));
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path file) : file_(std::move(file)) {
  Read();
}

// Repeats only raise a count in memory, so without this write the counts since the last one would
// be lost. The result is ignored because nobody is left to receive it.
LocalGameServices::~LocalGameServices() {
  if (unwrittenCounts_) (void)Write();
}

void LocalGameServices::Authenticate(LifeToken owner, std::function<void(SignInStatus)> done) {
  signedIn_ = true;
  if (done) Complete(std::move(owner), [done] { done(SignInStatus::Success); });
}

void LocalGameServices::AuthenticateLocalUser(LifeToken owner, std::function<void(bool)> done) {
  signedIn_ = true;
  if (done) Complete(std::move(owner), [done] { done(true); });
}

void LocalGameServices::ReportProgress(std::string id, double progress, LifeToken owner,
                                       std::function<void(bool)> done) {
  // Clamping lets NaN through, since its comparisons are false, so NaN is turned into a report of
  // 0 first.
  if (std::isnan(progress)) progress = 0;
  progress = std::clamp(progress, 0.0, kComplete);
  auto it =
      std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.id == id; });
  // Only what the player earned is written at once: a repeat of a kept progress (every star
  // taken once a trophy is unlocked) would otherwise cost a file write inside the frame.
  bool earned = it == records_.end() || progress > it->progress;
  if (it == records_.end()) {
    // A new id counts as earned even at progress 0, which is why that was decided before this
    // insertion. The iterator is taken again because push_back may move the records.
    records_.push_back({std::move(id), 0, 0});
    it = records_.end() - 1;
  }
  // The kept progress does not fall: with 40 kept, a report of 30 leaves 40 and writes nothing at
  // once, while 60 replaces it and is written.
  it->progress = std::max(it->progress, progress);
  // The count stops at the largest int, because a signed overflow would be undefined.
  if (it->reports < std::numeric_limits<int>::max()) ++it->reports;
  bool written = lastWriteOk_;
  if (earned)
    written = Write();
  else
    unwrittenCounts_ = true;
  if (overlayVisible()) RefreshOverlay();
  if (done) Complete(std::move(owner), [done, written] { done(written); });
}

// The text is logged even when there is no engine or scene to draw in. An open overlay only gets
// new text, so a second canvas is not stacked on it.
void LocalGameServices::ShowAchievementsUI() {
  Log::Info(OverlayText());
  if (overlayVisible()) {
    RefreshOverlay();
    return;
  }
  Engine* engine = Engine::TryCurrent();
  if (engine && engine->activeScene()) BuildOverlay(*engine->activeScene());
}

namespace {
// Hidden at once, gone at the end of the frame.
void CloseOverlay(GameObject& root) {
  // Hiding first makes overlayVisible() false within this frame, so a show request right after it
  // builds a new overlay instead of refreshing the one being destroyed.
  root.SetActive(false);
  Destroy(root);
}
}  // namespace

void LocalGameServices::HideAchievementsUI() {
  if (overlayVisible()) CloseOverlay(*overlay_);
}

// The token must be tested first: overlay_ may be followed only while it is alive, and the &&
// stops before touching the pointer otherwise.
bool LocalGameServices::overlayVisible() const {
  return overlayLife_.alive() && !overlay_->destroyed() && overlay_->activeSelf();
}

// A dimmed backdrop that takes the pointer, a panel with the heading, the list and a close
// button, in front of every canvas of the game.
void LocalGameServices::BuildOverlay(Scene& scene) {
  constexpr Vector2 kPanelSize{1100, 1010};
  constexpr float kTitleSize = 46, kListSize = 28, kMargin = 40;
  Canvas& canvas = UiFactory::CreateCanvas(scene, kOverlayName, kOverlaySortingOrder);
  Transform* root = &canvas.transform();
  Image& backdrop = UiFactory::CreateImage(scene, "Backdrop", root, {}, Color{0, 0, 0, 0.7f});
  backdrop.gameObject().GetComponent<RectTransform>()->Stretch();
  Image& panel = UiFactory::CreateImage(scene, "Panel", root, kPanelSize, UiFactory::kPanel);
  Transform* inside = &panel.transform();

  titleText_ = &UiFactory::CreateText(scene, "Title", inside, {}, "", kTitleSize);
  titleText_->gameObject().GetComponent<RectTransform>()->Place(
      {0.5f, 1}, {0, -kMargin}, {kPanelSize.x - 2 * kMargin, kTitleSize * 1.4f});
  titleText_->color = UiFactory::kAccent;
  titleText_->richText = false;

  listText_ = &UiFactory::CreateText(scene, "List", inside, {}, "", kListSize);
  // The list area is 1100 - 2 * 40 = 1020 wide and 1010 - 260 = 750 high, which leaves room for
  // the title above and the button below.
  listText_->gameObject().GetComponent<RectTransform>()->Place(
      {0.5f, 0.5f}, {0, 0}, {kPanelSize.x - 2 * kMargin, kPanelSize.y - 260});
  listText_->alignment = TextAnchor::UpperLeft;
  listText_->color = UiFactory::kTextColor;
  listText_->richText = false;
  listText_->wordWrap = false;

  Button& close = UiFactory::CreateButton(scene, "Close", inside, {260, 72}, "Close");
  close.gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, kMargin}, {260, 72});
  // The listener captures the root object and not the services, so closing does not depend on this
  // client still existing.
  GameObject* overlayRoot = &canvas.gameObject();
  close.onClick.AddListener([overlayRoot] { CloseOverlay(*overlayRoot); });

  overlay_ = overlayRoot;
  overlayLife_ = canvas.lifeToken();
  RefreshOverlay();
}

// Needs the text objects of a live overlay, so callers check overlayVisible() or have just built
// it. The first line becomes the title and the rest the list; with no achievements there is no
// line break, and the list is emptied.
void LocalGameServices::RefreshOverlay() {
  std::string text = OverlayText();
  size_t firstBreak = text.find('\n');
  titleText_->text = text.substr(0, firstBreak);
  listText_->text = firstBreak == std::string::npos ? "" : text.substr(firstBreak + 1);
}

std::vector<LocalGameServices::AchievementState> LocalGameServices::Achievements() const {
  std::vector<AchievementState> out;
  const auto& definitions = GameServices::Definitions();
  for (const AchievementDefinition& d : definitions) {
    AchievementState state{d.id, d.title};
    if (const Record* r = Find(d.id)) {
      state.progress = r->progress;
      state.reports = r->reports;
    }
    out.push_back(std::move(state));
  }
  // Definitions a, b with records c, a give a, b, c. An id without a definition serves as its own
  // title.
  for (const Record& r : records_) {
    bool defined = std::any_of(definitions.begin(), definitions.end(),
                               [&](const AchievementDefinition& d) { return d.id == r.id; });
    if (!defined) out.push_back({r.id, r.id, r.progress, r.reports});
  }
  return out;
}

int LocalGameServices::reportCount(std::string_view id) const {
  const Record* r = Find(id);
  return r ? r->reports : 0;
}

std::string LocalGameServices::OverlayText() const {
  std::vector<AchievementState> all = Achievements();
  auto unlocked =
      std::count_if(all.begin(), all.end(), [](const AchievementState& a) { return a.unlocked(); });
  std::string text = "Achievements: " + std::to_string(unlocked) + " of " +
                     std::to_string(all.size()) + " unlocked";
  for (const AchievementState& a : all) {
    text += a.unlocked() ? "\n  [x] " : "\n  [ ] ";
    text += a.title;
    // The cast cuts the fraction off, so 99.9 shows as 99% and a locked achievement does not read
    // 100%.
    if (!a.unlocked() && a.progress > 0) {
      text += " (" + std::to_string(static_cast<int>(a.progress)) + "%)";
    }
  }
  return text;
}

void LocalGameServices::Read() {
  std::string text;
  FileResult read = AtomicFile::ReadText(file_, text);
  if (read.notFound()) return;
  bool ok = read.ok();
  std::vector<Record> records;
  if (ok) {
    std::vector<storedjson::AchievementEntry> entries;
    ok = storedjson::ReadAchievements(text, entries);
    // Values from the file are forced into the ranges ReportProgress keeps: a progress of 250
    // becomes 100 and a count of -3 becomes 0. The count is clamped as a 64-bit number before it
    // is narrowed to int.
    for (const auto& e : entries)
      records.push_back({e.id, std::clamp(e.progress, 0.0, kComplete),
                         static_cast<int>(std::clamp<std::int64_t>(
                             e.reports, 0, std::numeric_limits<int>::max()))});
  }
  if (ok) {
    records_ = std::move(records);
    return;
  }
  // Moving the file away keeps its contents from being replaced by the next Write().
  std::filesystem::path keptAs;
  FileResult moved = AtomicFile::MoveAside(file_, kSetAsideSuffix, &keptAs);
  Log::Warning("The achievements file " + file_.filename().string() + " could not be read" +
               (moved.ok() ? "; it was kept as " + keptAs.filename().string() : std::string()) +
               "; starting with no reports");
}

bool LocalGameServices::Write() {
  std::vector<storedjson::AchievementEntry> entries;
  for (const Record& r : records_) entries.push_back({r.id, r.progress, r.reports});
  FileResult written = AtomicFile::Write(file_, storedjson::WriteAchievements(entries));
  lastWriteOk_ = written.ok();
  if (!lastWriteOk_) {
    Log::Warning("Could not keep the achievement report: " + written.error);
    return false;
  }
  // The whole list was written, pending repeats included. After a failure the flag stays as it
  // was, so the destructor can still try.
  unwrittenCounts_ = false;
  return true;
}

// The pointer refers into records_ and holds only until a record is added.
const LocalGameServices::Record* LocalGameServices::Find(std::string_view id) const {
  for (const Record& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace platform
