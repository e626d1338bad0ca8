/*
 * Checks when reference-counted objects die, using a counter that goes up in each constructor and
 * down in each destructor. New objects either hand their first reference to the autorelease pool,
 * which gives it up on drain, or are adopted by a RefPtr.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

using namespace tb;

namespace {
class Tracked : public Ref {
  public:
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }

  private:
    int* alive_;
};

// Autoreleases another object while it is being destroyed.
class Chained : public Ref {
  public:
    Chained(int* alive) : alive_(alive) { ++*alive_; }
    ~Chained() override {
        // The count goes from 1 to 0 here and back to 1 with the new object, so it reaches 0 again
        // only if the drain also handles entries added while it runs.
        --*alive_;
        makeAutoreleased<Tracked>(alive_);
    }

  private:
    int* alive_;
};

TEST(RefTest, PoolDrainReleasesAutoreleasedObjectsUnlessRetained) {
    int alive = 0;
    auto* dropped = makeAutoreleased<Tracked>(&alive);
    auto* kept = makeAutoreleased<Tracked>(&alive);
    // Raises the count to 2, so the drain leaves one reference, which the test must release
    // itself.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(dropped));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::instance().contains(kept));
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST(RefTest, DrainAlsoReleasesWhatDestructorsAutorelease) {
    int alive = 0;
    makeAutoreleased<Chained>(&alive);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(alive, 0);
}

TEST(RefTest, RefPtrHoldsOneReferenceThroughCopiesAndMoves) {
    int alive = 0;
    auto* object = makeAutoreleased<Tracked>(&alive);
    {
        RefPtr<Tracked> a(object);
        // Drops the pool's reference and leaves the one held by a.
        AutoreleasePool::instance().drain();
        EXPECT_EQ(object->referenceCount(), 1u);
        RefPtr<Tracked> b = a;
        EXPECT_EQ(object->referenceCount(), 2u);
        RefPtr<Tracked> c = std::move(b);
        // A move hands the reference over, so the count stays at 2 and b becomes empty.
        EXPECT_FALSE(b);
        EXPECT_EQ(object->referenceCount(), 2u);
        RefPtr<Ref> base = c; // converts to a base
        EXPECT_EQ(object->referenceCount(), 3u);
        a = a; // self-assignment keeps it
        c.reset();
        base.reset();
        // a still holds the object after the others let go.
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefTest, AdoptTakesOverTheCreatorsReference) {
    int alive = 0;
    {
        // Adopting adds no reference; an extra one would keep the object alive past the block.
        auto p = RefPtr<Tracked>::adopt(new Tracked(&alive));
        EXPECT_EQ(p->referenceCount(), 1u);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
