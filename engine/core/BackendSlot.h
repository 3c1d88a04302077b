#pragma once

#include <utility>

namespace Engine {

// The place a door class (Audio, Input, Physics ...) keeps the backend game code reaches: the
// one the host installed, or else a do-nothing one, so a caller never checks for "none".
// Use installs a backend for the life of the Scope it returns; when the scope goes, the
// backend installed before it is back. Scopes end in the reverse order they began (members
// and locals do). A backend that may die while installed calls Forget from its destructor.
template <class Interface>
class BackendSlot {
public:
    using Fallback = Interface& (*)();

    class [[nodiscard]] Scope {
    public:
        Scope(Scope&& other) noexcept : slot(std::exchange(other.slot, nullptr)), previous(other.previous) {}
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (slot != nullptr) {
                slot->current = previous;
            }
        }

    private:
        friend class BackendSlot;
        Scope(BackendSlot& owner, Interface& backend)
            : slot(&owner), previous(std::exchange(owner.current, &backend)) {}

        BackendSlot* slot;
        Interface* previous;
    };

    // none gives the do-nothing backend, made on first use.
    constexpr explicit BackendSlot(Fallback none) : fallback(none) {}
    BackendSlot(const BackendSlot&) = delete;
    BackendSlot& operator=(const BackendSlot&) = delete;

    Interface& Current() const { return current != nullptr ? *current : fallback(); }
    [[nodiscard]] Scope Use(Interface& backend) { return Scope(*this, backend); }
    // The do-nothing backend takes the place of backend if that is the one installed.
    void Forget(const Interface& backend) {
        if (current == &backend) {
            current = nullptr;
        }
    }

private:
    Interface* current = nullptr;
    Fallback fallback;
};

} // namespace Engine
