#pragma once

#include "engine/core/LibraryCompat.h"

#include <memory>
#include <vector>

namespace Engine {

// A multicast event whose handler list starts with one do-nothing handler, so raising it
// never needs a check for listeners. Subscribing and unsubscribing swap in a new list by
// compare-and-swap, so concurrent changes never lose a handler; raising reads the list once.
template <class... Args>
class StaticEvent {
public:
    // A handler is a function with a context pointer: a member of a component bound to it,
    // or a free function with a null context. Two handlers are equal when both parts are.
    struct Handler {
        void* context = nullptr;
        void (*function)(void*, Args...) = nullptr;
        friend bool operator==(const Handler&, const Handler&) = default;
    };

    template <auto Member, class T>
    static Handler Bind(T* object) {
        return {object, [](void* context, Args... args) {
                    (static_cast<T*>(context)->*Member)(args...);
                }};
    }

    StaticEvent() : handlers(std::make_shared<const List>(List{Handler{nullptr, &Nothing}})) {}

    void Subscribe(Handler handler) {
        Replace([&](List& list) { list.push_back(handler); });
    }

    // Removes the most recently added equal handler, if any.
    void Unsubscribe(Handler handler) {
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> current = handlers.load();
        for (const Handler& handler : *current) {
            handler.function(handler.context, args...);
        }
    }

    size_t HandlerCount() const { return handlers.load()->size(); }

private:
    using List = std::vector<Handler>;

    static void Nothing(void*, Args...) {}

    template <class Edit>
    void Replace(Edit edit) {
        std::shared_ptr<const List> expected = handlers.load();
        for (;;) {
            auto next = std::make_shared<List>(*expected);
            edit(*next);
            if (handlers.compare_exchange_weak(expected, std::shared_ptr<const List>(std::move(next)))) {
                return;
            }
        }
    }

    AtomicSharedPtr<const List> handlers;
};

} // namespace Engine
