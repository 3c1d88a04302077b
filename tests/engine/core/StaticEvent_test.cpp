/*
 * Tests an event that calls its subscribed handlers with a value. A new event already holds one
 * handler that does nothing, so an expected count is 1 plus the subscriptions still in place.
 * Handlers are compared by member function and object, which lets a second Bind call remove what
 * the first one added.
 */
#include "engine/core/StaticEvent.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Engine {
namespace {

// sum shows which values arrived, calls how often.
struct Listener {
    int sum = 0;
    int calls = 0;
    void OnChanged(int value) {
        sum += value;
        ++calls;
    }
};

using IntEvent = StaticEvent<int>;

TEST(StaticEvent, StartsWithOneDoNothingHandler) {
    const IntEvent event;
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(3);
}

TEST(StaticEvent, SubscribeAndUnsubscribeByBoundMember) {
    IntEvent event;
    Listener first;
    Listener second;
    event.Subscribe(IntEvent::Bind<&Listener::OnChanged>(&first));
    event.Subscribe(IntEvent::Bind<&Listener::OnChanged>(&second));
    EXPECT_EQ(event.HandlerCount(), 3u);
    event.Raise(2);
    EXPECT_EQ(first.sum, 2);
    EXPECT_EQ(second.sum, 2);

    event.Unsubscribe(IntEvent::Bind<&Listener::OnChanged>(&first));
    EXPECT_EQ(event.HandlerCount(), 2u);
    event.Raise(5);
    EXPECT_EQ(first.sum, 2);
    EXPECT_EQ(second.sum, 7);
}

TEST(StaticEvent, UnsubscribingAnAbsentHandlerChangesNothing) {
    IntEvent event;
    Listener subscribed;
    Listener absent;
    event.Subscribe(IntEvent::Bind<&Listener::OnChanged>(&subscribed));
    event.Unsubscribe(IntEvent::Bind<&Listener::OnChanged>(&absent));
    event.Unsubscribe(IntEvent::Bind<&Listener::OnChanged>(&subscribed));
    // Already removed by the line above; the count stays at 1, so the built-in handler is not
    // taken in its place.
    event.Unsubscribe(IntEvent::Bind<&Listener::OnChanged>(&subscribed));
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(1);
    EXPECT_EQ(subscribed.calls, 0);
}

TEST(StaticEvent, SubscribingTwiceCallsTwiceAndUnsubscribingRemovesOne) {
    IntEvent event;
    Listener listener;
    const IntEvent::Handler handler = IntEvent::Bind<&Listener::OnChanged>(&listener);
    event.Subscribe(handler);
    event.Subscribe(handler);
    event.Raise(1);
    EXPECT_EQ(listener.calls, 2);
    // Two calls from the first Raise plus one from the next make 3.
    event.Unsubscribe(handler);
    event.Raise(1);
    EXPECT_EQ(listener.calls, 3);
}

TEST(StaticEvent, ConcurrentSubscribersLoseNoHandler) {
    constexpr int threadCount = 8;
    constexpr int perThread = 200;
    IntEvent event;
    // Sized before the threads start and not resized afterwards, since the handlers keep pointers
    // to its elements.
    std::vector<Listener> listeners(threadCount * perThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is copied because the loop changes it while the thread runs. Thread t owns slots t *
        // 200 to t * 200 + 199, so no two share a listener.
        threads.emplace_back([&event, &listeners, t] {
            for (int i = 0; i < perThread; ++i) {
                event.Subscribe(IntEvent::Bind<&Listener::OnChanged>(&listeners[t * perThread + i]));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(event.HandlerCount(), 1u + listeners.size());
    event.Raise(1);
    for (const Listener& listener : listeners) {
        ASSERT_EQ(listener.calls, 1);
    }

    // And the same for leaving: every other one goes, from several threads at once.
    threads.clear();
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&event, &listeners, t] {
            for (int i = 0; i < perThread; i += 2) {
                event.Unsubscribe(IntEvent::Bind<&Listener::OnChanged>(&listeners[t * perThread + i]));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Half of the 1600 are gone: 800 plus the built-in one.
    EXPECT_EQ(event.HandlerCount(), 1u + listeners.size() / 2);
}

} // namespace
} // namespace Engine
