#include "game/services/AdManager.h"
#include "tests/support/IngameFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace Velmora::Testing {
namespace {

TEST(AdManagerTest, RewardedVideoIsReadyWhenAnyNetworkHasOne) {
    struct Case {
        std::vector<bool> networks;
        bool ready;
    };
    const Case cases[] = {
        {{}, false},           {{false}, false},      {{true}, true}, {{false, false}, false},
        {{false, true}, true}, {{true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.networks));
        std::deque<FakeRewardedVideoNetwork> networks(c.networks.size());
        AdManager ads;
        for (size_t i = 0; i < networks.size(); ++i) {
            networks[i].SetReady(c.networks[i]);
            ads.AddRewardedNetwork(networks[i]);
        }
        EXPECT_EQ(ads.IsRewardedVideoAdReady(), c.ready);
    }
}

TEST(AdManagerTest, ReadinessIsAskedAtEachCall) {
    FakeRewardedVideoNetwork network;
    AdManager ads;
    ads.AddRewardedNetwork(network);
    EXPECT_FALSE(ads.IsRewardedVideoAdReady());
    network.SetReady(true);
    EXPECT_TRUE(ads.IsRewardedVideoAdReady());
}

} // namespace
} // namespace Velmora::Testing
