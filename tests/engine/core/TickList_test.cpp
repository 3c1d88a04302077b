#include "engine/core/TickList.h"

#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAreArray;

struct Ticker : Behaviour<Ticker> {
    void Update() override {}
};

// Removing a component only vacates its slot until half the list is vacant: a removal that
// compacted the whole list each time would make tearing down n components cost n².
TEST(TickListTest, RemovalsLeaveTheListAloneUntilHalfOfItIsVacant) {
    constexpr std::size_t count = 1000;
    const Template holder("Holder"); // objects outside any scene get no lifecycle calls
    std::vector<Component*> components;
    TickList list;
    for (std::size_t i = 0; i < count; ++i) {
        components.push_back(&holder.Root().CreateChild("Ticker").AddComponent<Ticker>());
        list.Add(*components.back());
    }
    for (std::size_t i = 0; i < count / 2; ++i) {
        list.Remove(*components[i]);
        list.Remove(*components[i]); // twice is once
    }
    EXPECT_EQ(list.SlotCount(), count);
    list.Remove(*components[count / 2]);
    EXPECT_EQ(list.SlotCount(), count / 2 - 1);
    list.Add(*components[0]); // back at the end, after the 499 left
    EXPECT_EQ(list.SlotCount(), count / 2);
    for (std::size_t i = count / 2 + 1; i <= count / 2 + count / 4; ++i) {
        list.Remove(*components[i]);
    }
    EXPECT_EQ(list.SlotCount(), count / 2);
    list.Remove(*components[0]);
    EXPECT_EQ(list.SlotCount(), count / 4 - 1) << "compacts again once more than half is vacant";
}

class ManyTickersTest : public FrameTest {};

// Thousands of components switched off one by one outside a frame, as a scene tear-down does:
// the rest keep ticking in the order they were enabled.
TEST_F(ManyTickersTest, SwitchingMostOffKeepsTheRestTickingInOrder) {
    constexpr int count = 5000;
    std::vector<Probe*> probes;
    for (int i = 0; i < count; ++i) {
        probes.push_back(&Spawn(std::to_string(i)));
    }
    Step();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        if (i % 3 == 0) {
            expected.push_back(std::to_string(i) + ".Update");
        } else {
            probes[static_cast<std::size_t>(i)]->SetEnabled(false);
        }
    }
    log.Take();
    Step();
    std::vector<std::string> updates;
    for (const std::string& entry : log.Take()) {
        if (entry.ends_with(".Update")) {
            updates.push_back(entry);
        }
    }
    EXPECT_THAT(updates, ElementsAreArray(expected));
}

} // namespace
} // namespace Engine::Testing
