#pragma once

#include <curl/curl.h>

namespace Engine {

// libcurl, opened at the first request instead of linked. Linked, it and the TLS, Kerberos,
// LDAP and SSH libraries under it (some 5 MiB resident) load at every start, and the TLS
// library sets itself up there, while most runs send nothing before the leaderboard opens.
struct CurlLibrary {
    // Opens it once, on whichever thread asks first; null when libcurl or one of the
    // functions below is missing (every request is then answered as unreachable).
    static const CurlLibrary* Open();

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

} // namespace Engine
