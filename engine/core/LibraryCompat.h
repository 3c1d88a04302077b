#pragma once

// The few C++20 library parts the engine and game use that the browser build's standard library
// (libc++ 13, which emscripten 3.1.6 ships) lacks, under one name for both builds. With
// libstdc++ (the desktop build) every name here is the standard one; the fallbacks below are
// compiled only where the standard library has no such part:
// - <coroutine> is still <experimental/coroutine> there;
// - there is no std::atomic<std::shared_ptr>: the fallback goes through the (older) atomic
//   free functions for shared_ptr, which serve the same compare-and-swap;
// - std::from_chars and std::to_chars take no float: the fallbacks go through strtof and
//   snprintf, whose results match in the "C" locale a browser build always runs in.

#include <atomic>
#include <charconv>
#include <memory>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace Engine {

#if __has_include(<coroutine>)
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
#else
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
#endif

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicSharedPtr {
public:
    explicit AtomicSharedPtr(std::shared_ptr<T> initial) : value(std::move(initial)) {}
    std::shared_ptr<T> load() const { return std::atomic_load(&value); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value;
};
#endif

#if defined(__cpp_lib_to_chars)
template <class Number>
std::from_chars_result FloatFromChars(const char* first, const char* last, Number& value,
                                      std::chars_format format = std::chars_format::general) {
    return std::from_chars(first, last, value, format);
}
// The shortest text that reads back as the same number.
template <class Number>
std::to_chars_result FloatToChars(char* first, char* last, Number value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
#endif

} // namespace Engine
