#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_circle_shape.h>

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

// One convex piece of a collider, placed in the frame of the body that carries it.
struct ContactPiece {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;
  bool circle = true;
  b2CircleShape circleShape;
  b2PolygonShape polygonShape;
  float density = 0;
  std::uint64_t uid = 0;  // unique for the piece's life: the key of its contacts
  std::uint64_t born = 0;  // creation order among the pieces (and fixtures) of a body

  [[nodiscard]] const b2Shape& shape() const {
    return circle ? static_cast<const b2Shape&>(circleShape) : polygonShape;
  }
  // The tight box around the piece where its body is now.
  [[nodiscard]] const b2AABB& tightBox() const { return box; }

 private:
  friend class ContactSpace;
  bool inTrees = false;
  bool moved = false;        // in the move list: its pairs are looked for again
  int touching = 0;          // its contacts that touch now
  b2AABB box{};              // the tight box at the last placing
  std::uint64_t filedTag = 0;    // the tag bit it is filed under
  std::uint64_t filedHears = 0;  // the tag bits it hears (all: ~0)
  std::int32_t tagProxy = -1;
};

// Where the colliders' pieces meet, for trigger contacts and for queries. Box2D's broad phase
// would pair every piece with every other whose box it meets, thousands of pairs a step in a
// crowd, nearly all of which no one hears. Here every tag heard by some object has a tree of its
// own (the tags no one lists share one): a piece that moves looks only in the trees of the tags
// it hears and of the tags some of whose pieces hear its own, so it meets only the pieces whose
// contact with it someone acts on.
// A contact is kept for each such pair whose fattened boxes meet, and each step the pairs with a
// body awake are tested for overlap: the contacts begin and end exactly as Box2D's sensor
// contacts do. Pairs of two solid pieces are Box2D's own.
class ContactSpace {
 public:
  explicit ContactSpace(PhysicsWorld& world);
  ~ContactSpace();
  ContactSpace(const ContactSpace&) = delete;
  ContactSpace& operator=(const ContactSpace&) = delete;

  // A new piece of c on body (placed in the body's frame); it enters the trees when the body
  // is enabled.
  ContactPiece* Add(Collider2D& c, b2Body& body, const b2Shape& shape, float density,
                    std::uint64_t born);
  // The piece goes: its touching contacts end.
  void Remove(ContactPiece* p);
  // New shape in place: the contacts carry on.
  void Reshape(ContactPiece& p, const b2Shape& shape, float density);
  // The body of the piece was put somewhere (teleported, or its shape changed): its box follows.
  void Place(ContactPiece& p);
  // After a step moved the body: the box covers the way it came and looks ahead.
  void Advance(ContactPiece& p);
  // Its body was switched on or off: the piece enters or leaves the trees (and its contacts end).
  void BodyEnabled(ContactPiece& p);
  // Its object hears more: its pairs are looked for again.
  void Touch(ContactPiece& p);
  // Its body changed type: its contacts end, and its pairs are looked for again.
  void Restart(ContactPiece& p);

  // Contacts for the pieces that moved since the last call.
  void FindNewPairs();
  // Tests every contact with a body awake; begins and ends go to the world.
  void Collide();

  // Calls f(const ContactPiece&) for each piece whose fat box meets the box.
  template <typename F>
  void Query(const b2AABB& box, F&& f) const {
    struct Cb {
      const b2DynamicTree* tree;
      F* f;
      bool QueryCallback(std::int32_t id) {
        (*f)(*static_cast<const ContactPiece*>(tree->GetUserData(id)));
        return true;
      }
    };
    for (std::uint64_t trees = filledTags_; trees; trees &= trees - 1) {
      const b2DynamicTree& tree = tagTrees_[static_cast<std::size_t>(std::countr_zero(trees))];
      Cb cb{&tree, &f};
      tree.Query(&cb, box);
    }
  }

  // False when the boxes lie so far apart that the shapes in them cannot touch (the margin is
  // far above any rounding of an exact test).
  [[nodiscard]] static bool BoxesNear(const b2AABB& a, const b2AABB& b) {
    constexpr float kMargin = 1e-4f;
    return a.lowerBound.x <= b.upperBound.x + kMargin && b.lowerBound.x <= a.upperBound.x + kMargin &&
           a.lowerBound.y <= b.upperBound.y + kMargin && b.lowerBound.y <= a.upperBound.y + kMargin;
  }

 private:
  // The tag bits of a collider's object and the bits of the tags it hears, kept up to date.
  static void RefreshHearing(Collider2D& c);
  [[nodiscard]] static bool Hear(const Collider2D& a, const Collider2D& b);
  // The tag bit and the heard bits the collider's pieces are filed under (every piece under the
  // last bit, hearing all, once the bits ran out).
  struct Filing {
    std::uint64_t tag, hears;
  };
  [[nodiscard]] static Filing FilingOf(Collider2D& c);

  struct Contact {
    std::uint64_t lo, hi;  // piece uids, lo < hi
    ContactPiece* a;       // the piece with uid lo
    ContactPiece* b;
    bool touching = false;
  };
  struct Candidate {
    ContactPiece* a;
    ContactPiece* b;
  };

  void Insert(ContactPiece& p);
  void Withdraw(ContactPiece& p);
  void File(ContactPiece& p);
  void Refile(ContactPiece& p);
  void RefileAll();
  void Count(const ContactPiece& p, int by);
  void MarkMoved(ContactPiece& p);
  void Move(ContactPiece& p, const b2AABB& box, const b2Vec2& displacement);
  void EndContactsOf(ContactPiece& p);
  void Look(ContactPiece& p);
  bool Pairs(const ContactPiece& a, const ContactPiece& b) const;
  Contact* FindContact(std::uint64_t lo, std::uint64_t hi);
  [[nodiscard]] const b2AABB& FatBox(const ContactPiece& p) const;
  static b2Transform PoseOf(const ContactPiece& p);
  static b2AABB BoxAt(const ContactPiece& p, const b2Transform& xf);

  PhysicsWorld& world_;
  static constexpr std::size_t kBlock = 128;
  std::vector<std::unique_ptr<ContactPiece[]>> blocks_;  // every piece made, alive or spare
  std::size_t made_ = 0;
  std::vector<ContactPiece*> spare_;
  std::vector<ContactPiece*> moves_;
  std::vector<Candidate> candidates_;
  std::vector<Contact> contacts_;  // sorted by (lo, hi)
  std::vector<Contact> merged_;
  std::array<b2DynamicTree, 64> tagTrees_;  // the pieces by their tag's bit
  std::array<int, 64> tagCount_{};
  std::uint64_t filledTags_ = 0;  // the bits whose trees hold pieces
  // listenCount_[heard][tag]: pieces of a tag that hear another; listenerTags_[heard]: the tags
  // with any such piece. Pieces that hear every tag are counted by their tag alone.
  std::array<std::array<int, 64>, 64> listenCount_{};
  std::array<std::uint64_t, 64> listenerTags_{};
  std::array<int, 64> hearAllCount_{};
  std::uint64_t hearsAllTags_ = 0;
  std::uint64_t nextUid_ = 0;
  std::uint64_t hearingStamp_ = ~std::uint64_t{0};  // when every piece was last filed
};

}  // namespace platform
