/*
 * Limits writes with a token bucket per address that is refilled by calculation when Allow looks
 * at it, not by a timer.
 */
#include "server/leaderboard/WriteRateLimit.h"

#include <algorithm>

namespace Velmora::Board {

double WriteRateLimit::Refilled(const Bucket& bucket, int64_t nowMs) const {
    const auto elapsedMs = static_cast<double>(std::max<int64_t>(0, nowMs - bucket.filledMs));
    // At 30 a minute, 4000 ms add 2 tokens, capped at the burst.
    return std::min(rate.burst, bucket.tokens + elapsedMs * rate.perMinute / 60000.0);
}

bool WriteRateLimit::Allow(const std::string& address, int64_t nowMs) {
    if (rate.perMinute <= 0.0) {
        return true;
    }
    const std::lock_guard lock(mutex);
    if (buckets.size() >= MostAddresses) {
        // A full bucket equals a new one, so forgetting it changes no answer.
        std::erase_if(buckets, [&](const auto& item) { return Refilled(item.second, nowMs) >= rate.burst; });
    }
    const auto [found, added] = buckets.try_emplace(address, Bucket{rate.burst, nowMs});
    Bucket& bucket = found->second;
    bucket.tokens = Refilled(bucket, nowMs);
    bucket.filledMs = nowMs;
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

} // namespace Velmora::Board
