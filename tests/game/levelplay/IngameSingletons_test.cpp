// The singleton rules as the "Ingame" scene lives them: its own controllers are replaced by a
// newcomer, while the app-wide registry and screen switcher of the first scene stay.
#include "engine/core/Scene.h"
#include "game/screens/ViewManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/IngameFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

// No level record: the level lays nothing, so a bare newcomer (a pool without templates, say)
// is never asked for pieces.
template <class T>
class SceneSingletonTest : public IngameFixture {
protected:
    void SetUp() override { settings.listLevelConfiguration.clear(); }
};

using SceneSingletons = ::testing::Types<IngameManager, PoolManager, PlayerController>;
TYPED_TEST_SUITE(SceneSingletonTest, SceneSingletons);

TYPED_TEST(SceneSingletonTest, NewcomerDestroysTheOlderObjectAtOnceAndTakesItsPlace) {
    this->LoadIngame();
    TypeParam* older = TypeParam::Instance();
    ASSERT_NE(older, nullptr);
    const Engine::Ref<Engine::GameObject> olderObject(older->Object());

    Engine::GameObject& second = this->runtime.CreateObject("Second");
    TypeParam& newer = second.template AddComponent<TypeParam>();
    EXPECT_FALSE(olderObject) << "destroyed at once, not at the end of the frame";
    EXPECT_EQ(TypeParam::Instance(), &newer);
    this->Step();
    EXPECT_EQ(TypeParam::Instance(), &newer);

    // A copy that never woke never registered, and its destruction leaves the instance alone.
    Engine::GameObject& dormant = this->runtime.CreateObject("Dormant");
    dormant.SetActive(false);
    dormant.template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::Instance(), &newer);
    this->runtime.DestroyImmediate(dormant);
    EXPECT_EQ(TypeParam::Instance(), &newer);

    this->runtime.DestroyImmediate(second);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

struct AppWideCase {
    const char* rootName;
    std::function<Engine::Component*()> instance;
};

void PrintTo(const AppWideCase& c, std::ostream* os) {
    *os << c.rootName;
}

class AppSingletonTest : public IngameFixture, public ::testing::WithParamInterface<AppWideCase> {};

TEST_P(AppSingletonTest, LaterCopyDestroysItsOwnObjectWithItsChildrenAndTheFirstStays) {
    const AppWideCase& c = GetParam();
    // Per load of the scene: its copy's root object, then the root's children.
    std::vector<std::vector<Engine::Ref<Engine::GameObject>>> copies;
    extraAssembly = [&](Engine::Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            if (root->Name() == c.rootName) {
                std::vector<Engine::Ref<Engine::GameObject>>& objects = copies.emplace_back();
                objects.emplace_back(*root);
                for (const auto& child : root->Children()) {
                    objects.emplace_back(*child);
                }
            }
        }
    };
    LoadIngame();
    Engine::Component* first = c.instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().GetScene(), &runtime.Scenes().Persistent());
    StepUntil(0.15);

    LoadIngame(); // the next level
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_GT(copies[1].size(), 1u);
    EXPECT_EQ(c.instance(), first);
    for (const auto& object : copies[0]) {
        EXPECT_TRUE(object) << "an object of the first copy is gone";
    }
    for (const auto& object : copies[1]) {
        EXPECT_FALSE(object) << "an object of the later copy survived";
    }

    // The new level runs on the first registry and the first screens.
    ClearEvents();
    Step();
    StepUntil(Now() + 0.15);
    EXPECT_EQ(Hud().FinishZUpdates(), 2);
    EXPECT_EQ(Events("music").size(), 1u);
    EXPECT_EQ(Events("view_shown").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AppWide, AppSingletonTest,
                         ::testing::Values(AppWideCase{"ServicesManager",
                                                       [] {
                                                           return ServicesManager::Instance();
                                                       }},
                                           AppWideCase{"ViewManager",
                                                       [] {
                                                           return ViewManager::Instance();
                                                       }}),
                         [](const auto& test) { return std::string(test.param.rootName); });

} // namespace
} // namespace Velmora::Testing
