/*
 * Checks a slot that hands out the backend installed in it, or a default obtained from a function
 * when there is none. Use installs a backend and returns a scope, and ending that scope puts back
 * what was there before. Nested scopes therefore unwind in reverse order.
 */
#include "engine/core/BackendSlot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace Engine::Testing {
namespace {

struct Named {
    explicit Named(std::string label) : name(std::move(label)) {}
    std::string name;
};

Named& Nobody() {
    static Named nobody("nobody");
    return nobody;
}

TEST(BackendSlotTest, ScopesPutBackWhatWasInstalledBeforeThem) {
    BackendSlot<Named> slot(&Nobody);
    Named outer("outer");
    Named inner("inner");
    EXPECT_EQ(slot.Current().name, "nobody");
    {
        const auto outerScope = slot.Use(outer);
        EXPECT_EQ(slot.Current().name, "outer");
        {
            const auto innerScope = slot.Use(inner);
            EXPECT_EQ(slot.Current().name, "inner");
        }
        EXPECT_EQ(slot.Current().name, "outer");
    }
    EXPECT_EQ(slot.Current().name, "nobody");
}

TEST(BackendSlotTest, AMovedScopeEndsOnceWhereItWasMovedTo) {
    BackendSlot<Named> slot(&Nobody);
    Named first("first");
    Named second("second");
    std::optional<BackendSlot<Named>::Scope> kept;
    {
        auto scope = slot.Use(first);
        // After the move, only kept may restore anything. The local scope dies at the brace below
        // while first has to stay installed until kept.reset().
        kept.emplace(std::move(scope));
    }
    EXPECT_EQ(slot.Current().name, "first") << "the moved-from scope put nothing back";
    {
        const auto over = slot.Use(second);
        EXPECT_EQ(slot.Current().name, "second");
    }
    kept.reset();
    EXPECT_EQ(slot.Current().name, "nobody");
}

TEST(BackendSlotTest, AForgottenBackendGivesWayToTheDefaultUntilItsScopeEnds) {
    BackendSlot<Named> slot(&Nobody);
    Named before("before");
    Named dying("dying");
    const auto beforeScope = slot.Use(before);
    {
        const auto dyingScope = slot.Use(dying);
        slot.Forget(before); // not the one installed: nothing changes
        EXPECT_EQ(slot.Current().name, "dying");
        // Forgetting the installed backend falls back to the default, not to before, even though
        // beforeScope is still open. before returns once dyingScope ends.
        slot.Forget(dying);
        EXPECT_EQ(slot.Current().name, "nobody");
    }
    EXPECT_EQ(slot.Current().name, "before");
}

} // namespace
} // namespace Engine::Testing
