#pragma once

#include "engine/core/Component.h"
#include "game/services/AdService.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Velmora::Testing {

// The ads as the networks' adapters see them: each outcome they are told, and whether it was
// told on the thread that made this.
class RecordingAds final : public Engine::Behaviour<RecordingAds>, public AdService {
public:
    RecordingAds() = default;
    RecordingAds(const RecordingAds& other) : Engine::Behaviour<RecordingAds>(other), AdService(other) {}

    bool IsRewardedVideoAdReady() override { return false; }
    void ShowRewardedVideoAd() override {}
    void OnRewardedVideoClosed(bool isFinishedVideo) override {
        const std::lock_guard lock(mutex);
        outcomes.push_back(isFinishedVideo);
        onOtherThread.push_back(std::this_thread::get_id() != made);
    }

    std::vector<bool> Outcomes() const {
        const std::lock_guard lock(mutex);
        return outcomes;
    }
    std::vector<bool> OnOtherThread() const {
        const std::lock_guard lock(mutex);
        return onOtherThread;
    }

private:
    std::thread::id made = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::vector<bool> outcomes;
    std::vector<bool> onOtherThread;
};

} // namespace Velmora::Testing
