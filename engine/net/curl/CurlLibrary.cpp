/*
 * Binds libcurl at run time and hands out a table of its functions. Open runs Load once and keeps
 * the outcome for the process; Load opens the shared object and has Resolve look up each function
 * by name. The result is all or nothing: a non-null table has each of its pointers set.
 */
#include "engine/net/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace Engine {
namespace {

// The soname of libcurl 7.x and 8.x alike.
constexpr const char* CurlSoname = "libcurl.so.4";

// Function is deduced from the field, whose type comes from curl's own declaration. The compiler
// cannot check name against it, so a mismatched pair would build and then call the wrong function.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> Load() {
    // Never closed: curl's global state and its TLS library stay for the process's life.
    void* library = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    CurlLibrary curl;
    // The chain stops at the first missing name: without curl_multi_wakeup, the last two fields
    // stay null and the table is discarded below.
    const bool complete = Resolve(library, "curl_global_init", curl.globalInit) &&
                          Resolve(library, "curl_global_cleanup", curl.globalCleanup) &&
                          Resolve(library, "curl_easy_init", curl.easyInit) &&
                          Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                          Resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          Resolve(library, "curl_multi_init", curl.multiInit) &&
                          Resolve(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                          Resolve(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                          Resolve(library, "curl_multi_perform", curl.multiPerform) &&
                          Resolve(library, "curl_multi_info_read", curl.multiInfoRead) &&
                          Resolve(library, "curl_multi_poll", curl.multiPoll) &&
                          Resolve(library, "curl_multi_wakeup", curl.multiWakeup) &&
                          Resolve(library, "curl_multi_cleanup", curl.multiCleanup);
    if (!complete) {
        return std::nullopt;
    }
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Open() {
    // Threads that arrive during the first load wait for it. A failed load is kept too, so later
    // calls return null without trying again.
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

} // namespace Engine
