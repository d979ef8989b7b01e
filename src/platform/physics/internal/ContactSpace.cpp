#include "platform/physics/internal/ContactSpace.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {
namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Every tag some object listens for gets a bit (the rest share the last one). The bits are
// shared by every world, so a collider kept across a scene load keeps meaning the same bits.
constexpr std::size_t kListedBits = 63;
constexpr std::uint64_t kUnlistedBit = std::uint64_t{1} << kListedBits;
std::vector<std::string>& Listed() {
  static std::vector<std::string> listed;
  return listed;
}
std::uint64_t gListings = 0;  // tags given a bit of their own so far
bool gOverflowed = false;     // more tags are heard than there are bits: the tags are compared

std::uint64_t Stamp() {
  return Tag::changes() + gListings;
}

// The tag's bit, listing it when asked; 0 once the bits ran out.
std::uint64_t BitOf(std::string_view tag, bool list) {
  std::vector<std::string>& listed = Listed();
  for (std::size_t i = 0; i < listed.size(); ++i)
    if (listed[i] == tag) return std::uint64_t{1} << i;
  if (!list) return kUnlistedBit;
  if (listed.size() == kListedBits) {
    gOverflowed = true;
    return 0;
  }
  listed.emplace_back(tag);
  ++gListings;  // a tag that was unlisted until now has a bit of its own: look again
  return std::uint64_t{1} << (listed.size() - 1);
}

int BitIndex(std::uint64_t bit) {
  return std::countr_zero(bit);
}


}  // namespace

void ContactSpace::RefreshHearing(Collider2D& c) {
  if (c.hearingStamp_ == Stamp()) return;
  const GameObject& o = c.gameObject();
  std::uint64_t hears = 0;
  if (o.hearsAllTriggers()) {
    hears = kAll;
  } else {
    for (std::string_view t : o.triggerTags()) hears |= BitOf(t, true);
  }
  c.hearsBits_ = hears;
  c.tagBit_ = BitOf(o.tag, false);
  c.hearingStamp_ = Stamp();
}

ContactSpace::Filing ContactSpace::FilingOf(Collider2D& c) {
  RefreshHearing(c);
  if (gOverflowed) return {kUnlistedBit, kAll};
  return {c.tagBit_, c.hearsBits_};
}

bool ContactSpace::Hear(const Collider2D& a, const Collider2D& b) {
  const GameObject& oa = a.gameObject();
  const GameObject& ob = b.gameObject();
  return oa.HearsTriggersFrom(ob.tag) || ob.HearsTriggersFrom(oa.tag);
}

ContactSpace::ContactSpace(PhysicsWorld& world) : world_(world) {
  // Room for a crowded field from the start, so a busy step does not grow the lists.
  moves_.reserve(1024);
  candidates_.reserve(1024);
  contacts_.reserve(1024);
  merged_.reserve(1024);
}

ContactSpace::~ContactSpace() = default;

b2Transform ContactSpace::PoseOf(const ContactPiece& p) {
  return p.body->GetTransform();
}

b2AABB ContactSpace::BoxAt(const ContactPiece& p, const b2Transform& xf) {
  b2AABB box;
  p.shape().ComputeAABB(&box, xf, 0);
  return box;
}

const b2AABB& ContactSpace::FatBox(const ContactPiece& p) const {
  return tagTrees_[static_cast<std::size_t>(BitIndex(p.filedTag))].GetFatAABB(p.tagProxy);
}

// ---- pieces -------------------------------------------------------------------------------

ContactPiece* ContactSpace::Add(Collider2D& c, b2Body& body, const b2Shape& shape, float density,
                                std::uint64_t born) {
  ContactPiece* p;
  if (spare_.empty()) {
    // A growing field takes its pieces a block at a time.
    if (made_ % kBlock == 0) blocks_.push_back(std::make_unique<ContactPiece[]>(kBlock));
    p = &blocks_.back()[made_ % kBlock];
    ++made_;
    // Every piece may come back at once: room for them now, so a piece that goes allocates nothing.
    if (spare_.capacity() < made_) spare_.reserve(blocks_.size() * kBlock);
  } else {
    p = spare_.back();
    spare_.pop_back();
  }
  p->collider = &c;
  p->body = &body;
  p->uid = ++nextUid_;
  p->born = born;
  p->inTrees = false;
  p->moved = false;
  p->touching = 0;
  p->density = density;
  p->circle = shape.GetType() == b2Shape::e_circle;
  if (p->circle)
    p->circleShape = static_cast<const b2CircleShape&>(shape);
  else
    p->polygonShape = static_cast<const b2PolygonShape&>(shape);
  if (body.IsEnabled()) Insert(*p);
  return p;
}

void ContactSpace::Remove(ContactPiece* p) {
  if (p->inTrees) {
    EndContactsOf(*p);
    Withdraw(*p);
  }
  p->moved = false;
  p->collider = nullptr;
  p->body = nullptr;
  spare_.push_back(p);
}

void ContactSpace::Reshape(ContactPiece& p, const b2Shape& shape, float density) {
  p.density = density;
  if (p.circle)
    p.circleShape = static_cast<const b2CircleShape&>(shape);
  else
    p.polygonShape = static_cast<const b2PolygonShape&>(shape);
  Place(p);
}

void ContactSpace::Place(ContactPiece& p) {
  if (!p.inTrees) return;
  p.box = BoxAt(p, PoseOf(p));
  Move(p, p.box, b2Vec2(0, 0));
}

void ContactSpace::Advance(ContactPiece& p) {
  if (!p.inTrees) return;
  const b2AABB now = BoxAt(p, PoseOf(p));
  b2AABB swept;
  swept.Combine(p.box, now);
  const b2Vec2 displacement = now.GetCenter() - p.box.GetCenter();
  p.box = now;
  Move(p, swept, displacement);
}

void ContactSpace::BodyEnabled(ContactPiece& p) {
  const bool on = p.body->IsEnabled();
  if (on && !p.inTrees) {
    Insert(p);
  } else if (!on && p.inTrees) {
    EndContactsOf(p);
    Withdraw(p);
  }
}

void ContactSpace::Touch(ContactPiece& p) {
  if (p.inTrees) MarkMoved(p);
}

void ContactSpace::Restart(ContactPiece& p) {
  if (!p.inTrees) return;
  EndContactsOf(p);
  // Its pairs are asked again from the start: a body that no longer moves may have none.
  const std::uint64_t uid = p.uid;
  std::erase_if(contacts_, [uid](const Contact& k) { return k.lo == uid || k.hi == uid; });
  MarkMoved(p);
}

void ContactSpace::Insert(ContactPiece& p) {
  p.box = BoxAt(p, PoseOf(p));
  File(p);
  MarkMoved(p);
}

// Into the trees its object's tag and hearing call for.
void ContactSpace::File(ContactPiece& p) {
  const Filing filing = FilingOf(*p.collider);
  p.filedTag = filing.tag;
  p.filedHears = filing.hears;
  const auto t = static_cast<std::size_t>(BitIndex(p.filedTag));
  p.tagProxy = tagTrees_[t].CreateProxy(p.box, &p);
  if (tagCount_[t]++ == 0) filledTags_ |= p.filedTag;
  Count(p, +1);
  p.inTrees = true;
}

void ContactSpace::Withdraw(ContactPiece& p) {
  const auto t = static_cast<std::size_t>(BitIndex(p.filedTag));
  tagTrees_[t].DestroyProxy(p.tagProxy);
  if (--tagCount_[t] == 0) filledTags_ &= ~p.filedTag;
  p.tagProxy = -1;
  Count(p, -1);
  p.inTrees = false;
}

// Which tags' trees hold pieces that hear a tag.
void ContactSpace::Count(const ContactPiece& p, int by) {
  const auto t = static_cast<std::size_t>(BitIndex(p.filedTag));
  auto count = [&](int& n, std::uint64_t& mask) {
    const bool had = n != 0;
    n += by;
    if (had != (n != 0)) mask ^= p.filedTag;
  };
  if (p.filedHears == kAll) {
    count(hearAllCount_[t], hearsAllTags_);
    return;
  }
  for (std::uint64_t bits = p.filedHears; bits; bits &= bits - 1) {
    const auto heard = static_cast<std::size_t>(BitIndex(bits));
    count(listenCount_[heard][t], listenerTags_[heard]);
  }
}

// A tag written or newly heard: the piece changes trees. As with a filter asked again, the
// contacts it has carry on, and new pairs are looked for when it next moves.
void ContactSpace::Refile(ContactPiece& p) {
  Withdraw(p);
  File(p);
}

void ContactSpace::RefileAll() {
  // Listing a tag can give another object's tag a bit of its own: go round until nothing changes.
  for (int round = 0; round < 4 && hearingStamp_ != Stamp(); ++round) {
    hearingStamp_ = Stamp();
    for (std::size_t i = 0; i < made_; ++i) {
      ContactPiece& p = blocks_[i / kBlock][i % kBlock];
      if (!p.inTrees) continue;
      const Filing filing = FilingOf(*p.collider);
      if (filing.tag != p.filedTag || filing.hears != p.filedHears) Refile(p);
    }
  }
}

void ContactSpace::MarkMoved(ContactPiece& p) {
  if (p.moved) return;
  p.moved = true;
  moves_.push_back(&p);
}

// Box2D's tree keeps a box while it holds the piece and is not much larger than a fresh fat box;
// "much larger" counts from the piece's box alone, so a fast piece, whose box the tree stretched
// ahead of it, is put back every few tenths of a unit though its box still holds it. Here the
// box is kept while it holds the piece and lies within the stretch a fresh box would take, on
// either side, of the way the piece is going: a steady mover is put back only when it leaves
// its box.
void ContactSpace::Move(ContactPiece& p, const b2AABB& box, const b2Vec2& displacement) {
  const auto t = static_cast<std::size_t>(BitIndex(p.filedTag));
  const b2AABB& fat = tagTrees_[t].GetFatAABB(p.tagProxy);
  if (fat.Contains(box)) {
    const b2Vec2 reach(5 * b2_aabbExtension + 2 * b2_aabbMultiplier * b2Abs(displacement.x),
                       5 * b2_aabbExtension + 2 * b2_aabbMultiplier * b2Abs(displacement.y));
    b2AABB allowed;
    allowed.lowerBound = box.lowerBound - reach;
    allowed.upperBound = box.upperBound + reach;
    if (allowed.Contains(fat)) return;
  }
  if (tagTrees_[t].MoveProxy(p.tagProxy, box, displacement)) MarkMoved(p);
}

// ---- contacts -----------------------------------------------------------------------------

// The touching ones end now; the next Collide drops the contacts of a piece out of the trees or
// made anew, and tests the others again.
void ContactSpace::EndContactsOf(ContactPiece& p) {
  const std::uint64_t uid = p.uid;
  for (std::size_t i = 0; i < contacts_.size() && p.touching > 0; ++i) {
    Contact& k = contacts_[i];
    if (!k.touching || (k.lo != uid && k.hi != uid)) continue;
    k.touching = false;
    --k.a->touching;
    --k.b->touching;
    world_.PieceContact(*k.a->collider, *k.b->collider, false);
  }
}

ContactSpace::Contact* ContactSpace::FindContact(std::uint64_t lo, std::uint64_t hi) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{lo, hi},
                             [](const Contact& k, const std::pair<std::uint64_t, std::uint64_t>& key) {
                               return k.lo != key.first ? k.lo < key.first : k.hi < key.second;
                             });
  return it != contacts_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

// The pieces whose tags p hears, and those that hear p's tag: they are in the trees of the tags
// p hears and of the tags some of whose pieces hear p's.
void ContactSpace::Look(ContactPiece& p) {
  struct Cb {
    const b2DynamicTree* tree;
    ContactPiece* self;
    std::vector<Candidate>* out;
    bool QueryCallback(std::int32_t id) {
      auto* q = static_cast<ContactPiece*>(tree->GetUserData(id));
      if (q == self) return true;
      if (!(self->filedHears & q->filedTag) && !(q->filedHears & self->filedTag)) return true;
      out->push_back(q->uid < self->uid ? Candidate{q, self} : Candidate{self, q});
      return true;
    }
  };
  const b2AABB& box = FatBox(p);
  const auto t = static_cast<std::size_t>(BitIndex(p.filedTag));
  std::uint64_t trees = (p.filedHears | listenerTags_[t] | hearsAllTags_) & filledTags_;
  for (; trees; trees &= trees - 1) {
    const auto& tree = tagTrees_[static_cast<std::size_t>(BitIndex(trees))];
    Cb cb{&tree, &p, &candidates_};
    tree.Query(&cb, box);
  }
}

// What Box2D asks of a pair of sensor fixtures, less the hearing, which the trees answered.
bool ContactSpace::Pairs(const ContactPiece& a, const ContactPiece& b) const {
  if (a.body == b.body) return false;
  if (!a.collider->isTrigger() && !b.collider->isTrigger()) return false;  // Box2D's own pair
  // At least one of the two bodies is pushed about, and no joint keeps them from touching.
  if (a.body->GetType() != b2_dynamicBody && b.body->GetType() != b2_dynamicBody) return false;
  for (const b2JointEdge* j = b.body->GetJointList(); j; j = j->next)
    if (j->other == a.body && !j->joint->GetCollideConnected()) return false;
  return !gOverflowed || Hear(*a.collider, *b.collider);
}

void ContactSpace::FindNewPairs() {
  if (hearingStamp_ != Stamp()) RefileAll();
  candidates_.clear();
  for (std::size_t i = 0; i < moves_.size(); ++i) {
    ContactPiece& p = *moves_[i];
    if (!p.moved) continue;
    p.moved = false;
    if (p.inTrees) Look(p);
  }
  moves_.clear();
  if (candidates_.empty()) return;
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
    return x.a->uid != y.a->uid ? x.a->uid < y.a->uid : x.b->uid < y.b->uid;
  });
  const std::size_t old = contacts_.size();
  const Candidate* last = nullptr;
  for (const Candidate& k : candidates_) {
    if (last && last->a == k.a && last->b == k.b) continue;
    last = &k;
    if (FindContact(k.a->uid, k.b->uid) || !Pairs(*k.a, *k.b)) continue;
    contacts_.push_back(Contact{k.a->uid, k.b->uid, k.a, k.b});
  }
  if (contacts_.size() == old) return;
  // The new contacts came in key order: one merge (into a kept list, so it allocates nothing
  // once grown) keeps the whole list sorted.
  merged_.clear();
  std::merge(contacts_.begin(), contacts_.begin() + static_cast<std::ptrdiff_t>(old),
             contacts_.begin() + static_cast<std::ptrdiff_t>(old), contacts_.end(),
             std::back_inserter(merged_), [](const Contact& x, const Contact& y) {
               return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
             });
  contacts_.swap(merged_);
}

void ContactSpace::Collide() {
  std::erase_if(contacts_, [&](Contact& k) {
    ContactPiece& a = *k.a;
    ContactPiece& b = *k.b;
    if (a.uid != k.lo || b.uid != k.hi || !a.inTrees || !b.inTrees) return true;  // left
    const bool activeA = a.body->IsAwake() && a.body->GetType() != b2_staticBody;
    const bool activeB = b.body->IsAwake() && b.body->GetType() != b2_staticBody;
    if (!activeA && !activeB) return false;  // neither moved: it stands as it was
    if (!b2TestOverlap(FatBox(a), FatBox(b))) {
      if (k.touching) {
        --a.touching;
        --b.touching;
        world_.PieceContact(*a.collider, *b.collider, false);
      }
      return true;
    }
    // Tight boxes well apart need no exact test (the margin is far above any rounding).
    const bool touching =
        BoxesNear(a.box, b.box) &&
        b2TestOverlap(&a.shape(), 0, &b.shape(), 0, PoseOf(a), PoseOf(b));
    if (touching != k.touching) {
      k.touching = touching;
      const int by = touching ? 1 : -1;
      a.touching += by;
      b.touching += by;
      world_.PieceContact(*a.collider, *b.collider, touching);
    }
    return false;
  });
}

}  // namespace platform
