#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Velmora::Board {

// How many writes one address may send: a burst, then perMinute spread over each minute.
// perMinute 0: no limit.
struct WriteRate {
    double perMinute = 30.0;
    double burst = 10.0;
};

// A bucket of tokens per address, refilled with time; each write takes one.
class WriteRateLimit {
public:
    explicit WriteRateLimit(WriteRate limit) : rate(limit) {}

    // Whether address may write now; counts the write when it may.
    bool Allow(const std::string& address, int64_t nowMs);

private:
    struct Bucket {
        double tokens = 0.0;
        int64_t filledMs = 0;
    };
    double Refilled(const Bucket& bucket, int64_t nowMs) const;

    // Past this many addresses, those whose bucket has filled again are forgotten.
    static constexpr std::size_t MostAddresses = 100000;

    WriteRate rate;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

} // namespace Velmora::Board
