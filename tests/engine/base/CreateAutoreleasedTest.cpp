#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Ref.h"

namespace {

int liveGauges = 0;

// An init that lives in a base class and is protected, as in Menu::initWithArray for a menu
// subclass: the named-init form must still build the derived type and see the refusal.
class GaugeBase : public ax::Ref {
protected:
    bool initWithLevel(int level) {
        level_ = level;
        return level >= 0;
    }
    int level_ = 0;
};

class Gauge : public GaugeBase {
public:
    Gauge() { ++liveGauges; }
    ~Gauge() override { --liveGauges; }
    static Gauge* create(int level) {
        return ax::createAutoreleased<Gauge>(&Gauge::initWithLevel, level);
    }
    int level() const { return level_; }
};

TEST(CreateAutoreleasedTest, NamedInitHandsTheObjectToThePoolOrDeletesARefusal) {
    ax::AutoreleasePool::getInstance()->clear();
    liveGauges = 0;

    Gauge* kept = Gauge::create(7);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->level(), 7);
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    EXPECT_EQ(Gauge::create(-1), nullptr);
    EXPECT_EQ(liveGauges, 1) << "a refused object is deleted at once";

    ax::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(liveGauges, 0) << "the kept one belonged to the pool";
}

}  // namespace
