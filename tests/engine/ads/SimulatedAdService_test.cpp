// The desktop's ad service: loads fill or fail after their time, callbacks come in a later
// frame, full-screen ads cover the game with game time stopped and end skipped or completed.
#include "engine/ads/SimulatedAdService.h"
#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Every callback, as "<callback> <placement>[ <detail>]" with the real time it came at.
class RecordingListener final : public AdServiceInitializationListener,
                                public AdServiceLoadListener,
                                public AdServiceShowListener {
public:
    explicit RecordingListener(const Clock& frameClock) : clock(frameClock) {}

    void OnInitializationComplete() override { Note("initialised"); }
    void OnInitializationFailed(AdServiceError, const std::string&) override {
        Note("initialisation failed");
    }
    void OnAdsServiceAdLoaded(const std::string& p) override { Note("loaded " + p); }
    void OnAdsServiceFailedToLoad(const std::string& p, AdServiceError, const std::string&) override {
        Note("failed " + p);
    }
    void OnAdsServiceShowFailure(const std::string& p, AdServiceError, const std::string&) override {
        Note("show failed " + p);
    }
    void OnAdsServiceShowStart(const std::string& p) override { Note("started " + p); }
    void OnAdsServiceShowClick(const std::string& p) override { Note("clicked " + p); }
    void OnAdsServiceShowComplete(const std::string& p, AdServiceShowCompletionState state) override {
        Note("complete " + p +
             (state == AdServiceShowCompletionState::Completed ? " completed" : " skipped"));
    }

    std::vector<std::string> calls;
    std::vector<double> times;

private:
    // Both vectors grow together, so times[i] is when calls[i] came. A test that clears one must
    // clear the other too if it reads times afterwards.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        times.push_back(clock.UnscaledTime());
    }
    const Clock& clock;
};

// A runtime with the cover and the ad service as its systems. Nothing moves unless a test steps
// the runtime, so each test decides how many frames lie between a request and its callback.
class SimulatedAdServiceTest : public ::testing::Test {
protected:
    // A power of two, so frame times add up without rounding: a wait of 0.5 s is 16 frames, not
    // 17.
    static constexpr float FrameSeconds = 1.0f / 32.0f;

    explicit SimulatedAdServiceTest(AdFill fill = AdFill::Fill) : service(MakeService(fill)) {
        runtime.AddSystem(cover);
        runtime.AddSystem(*service);
    }
    std::unique_ptr<SimulatedAdService> MakeService(AdFill fill) {
        SimulatedAdSettings settings;
        settings.fill = fill;
        return std::make_unique<SimulatedAdService>(
            runtime.GetClock(), cover, SimulatedAdService::Placements{"banner", "inter", "video"}, settings);
    }
    // Runs whole frames until at least this much real time has passed, so 0.6 s from zero is 20
    // frames, or 0.625 s. It goes by unscaled time because game time stands still under an ad, and
    // a loop waiting on that would not end.
    void StepSeconds(double seconds) {
        const double until = runtime.GetClock().UnscaledTime() + seconds;
        while (runtime.GetClock().UnscaledTime() < until) {
            runtime.Step(FrameSeconds);
        }
    }
    // Leaves the service ready and the listener empty, so that a test sees just its own callbacks.
    // The ASSERT ends this helper alone: the test that called it runs on after a failure here.
    void Initialise() {
        service->Initialize("1234567", true, &listener);
        StepSeconds(0.6);
        ASSERT_TRUE(service->IsInitialized());
        listener.calls.clear();
        listener.times.clear();
    }

    // The order matters: the constructor makes the service from the clock and the cover, so both
    // must be built before it. The listener keeps a reference to the clock, which outlives it
    // because the runtime is destroyed last.
    Runtime runtime;
    AdCover cover{runtime.GetClock()};
    std::unique_ptr<SimulatedAdService> service;
    RecordingListener listener{runtime.GetClock()};
};

TEST_F(SimulatedAdServiceTest, NothingLoadsOrShowsBeforeInitialisation) {
    service->Load("video", listener);
    service->Show("video", listener);
    EXPECT_TRUE(listener.calls.empty()) << "never inside the call";
    // One frame delivers both failures, in the order the requests were made.
    runtime.Step(FrameSeconds);
    EXPECT_THAT(listener.calls, ElementsAre("failed video", "show failed video"));
    service->Initialize("1234567", false, &listener);
    EXPECT_FALSE(service->IsInitialized());
    StepSeconds(0.6);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(listener.calls.back(), "initialised");
}

struct FillCase {
    const char* name;
    AdFill fill;
    const char* outcome;
    double seconds;
};

class SimulatedAdServiceFillTest : public SimulatedAdServiceTest,
                                   public ::testing::WithParamInterface<FillCase> {
protected:
    SimulatedAdServiceFillTest() : SimulatedAdServiceTest(GetParam().fill) {}
};

TEST_P(SimulatedAdServiceFillTest, ALoadFillsOrFailsAfterItsTime) {
    Initialise();
    const double asked = runtime.GetClock().UnscaledTime();
    service->Load("inter", listener);
    // The banner load has no listener, so it adds no call to the count below; its result is read
    // from the service at the end.
    service->LoadBanner("banner");
    StepSeconds(6.0);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], std::string(GetParam().outcome) + " inter");
    // Found in the frame the time has passed, handed over in the next one.
    EXPECT_NEAR(listener.times[0] - asked, GetParam().seconds + FrameSeconds, FrameSeconds + 1e-6);
    EXPECT_EQ(service->IsBannerLoaded(), GetParam().fill != AdFill::Empty);
}

INSTANTIATE_TEST_SUITE_P(Fills, SimulatedAdServiceFillTest,
                         ::testing::Values(FillCase{"Fill", AdFill::Fill, "loaded", 0.5},
                                           FillCase{"Empty", AdFill::Empty, "failed", 0.5},
                                           FillCase{"Slow", AdFill::Slow, "loaded", 4.0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SimulatedAdServiceTest, AShownAdCoversTheGameWithGameTimeStoppedUntilClosed) {
    struct Case {
        const char* placement;
        double closeAfter;
        const char* completion;
    };
    // The video is closed once before and once after the point where it counts as completed, which
    // lies between 2 and 5.5 s. The inter is completed by 3.5 s.
    const Case cases[] = {{"video", 2.0, "complete video skipped"},
                          {"video", 5.5, "complete video completed"},
                          {"inter", 3.5, "complete inter completed"}};
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement + std::to_string(c.closeAfter));
        service->Load(c.placement, listener);
        StepSeconds(0.6);
        listener.calls.clear();
        service->Show(c.placement, listener);
        ASSERT_TRUE(cover.Covering());
        // Taken after Show; the tolerance below allows for one frame in which the clock may still
        // move on.
        const double gameTime = runtime.GetClock().Time();
        StepSeconds(c.closeAfter);
        EXPECT_NEAR(runtime.GetClock().Time(), gameTime, FrameSeconds + 1e-6) << "game time stands still";
        cover.Close();
        runtime.Step(FrameSeconds);
        EXPECT_THAT(listener.calls, ElementsAre(std::string("started ") + c.placement, c.completion));
        StepSeconds(0.5);
        EXPECT_GT(runtime.GetClock().Time(), gameTime + 0.4) << "and goes on after";
        service->Show(c.placement, listener);
        runtime.Step(FrameSeconds);
        EXPECT_EQ(listener.calls.back(), std::string("show failed ") + c.placement)
            << "a show uses its load up";
        EXPECT_FALSE(cover.Covering());
    }
}

TEST_F(SimulatedAdServiceTest, AForgottenListenerHearsNothingMore) {
    Initialise();
    service->Load("video", listener);
    service->Show("inter", listener);
    // The listener is named once for each of its three roles. Both requests are still open here:
    // the load would answer after about 0.5 s and the failed show in the next frame, so stepping 1
    // s covers both.
    service->Forget(&listener, &listener, &listener);
    StepSeconds(1.0);
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
} // namespace Engine::Testing
