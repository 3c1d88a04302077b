// Stores the bytes as settings.json in a fresh folder, then loads it, reads the game's settings,
// sets each of them (the name and an extra key taken from the bytes themselves) and reloads.
// Whatever the file held, the store must start, set a damaged file aside, and read back after
// the reload exactly what was set, from a file it does not find damaged itself.

#include "ScratchFolder.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/services/PlayerPrefsKeys.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using Keys = Velmora::PlayerPrefsKeys;

void Require(bool promiseKept, const char* promise) {
    if (!promiseKept) {
        std::fprintf(stderr, "settings store broke a promise: %s\n", promise);
        std::abort();
    }
}

std::size_t EntryCount(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

void SetEverySetting(Engine::PreferenceStore& store, std::string_view bytes) {
    const int32_t level = store.GetInt(Keys::PPK_SAVED_LEVEL, 0);
    store.SetInt(Keys::PPK_SAVED_LEVEL, level == INT32_MAX ? 1 : level + 1);
    store.SetString(Keys::PPK_SAVED_USER_NAME, bytes);
    store.SetInt(Keys::PPK_SOUND, store.GetInt(Keys::PPK_SOUND, 1) == 0 ? 1 : 0);
    store.SetInt(Keys::PPK_MUSIC, store.HasKey(Keys::PPK_MUSIC) ? 0 : 1);
    store.SetString(bytes, "set by key");
}

// The key taken from the bytes may be one of the game's, so each key is compared as both types.
void CheckReloadedMatches(const Engine::PreferenceStore& stored, const Engine::PreferenceStore& reloaded,
                          std::string_view bytes) {
    for (const std::string_view key :
         {Keys::PPK_SAVED_LEVEL, Keys::PPK_SAVED_USER_NAME, Keys::PPK_SOUND, Keys::PPK_MUSIC, bytes}) {
        Require(reloaded.HasKey(key), "every key set is there after a reload");
        Require(reloaded.GetInt(key, -1) == stored.GetInt(key, -1), "an int reads back as set");
        Require(reloaded.GetString(key, "") == stored.GetString(key, ""), "a string reads back as set");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    // A fresh data folder each time, so that files set aside earlier take no names.
    const fs::path folder = scratch.Path() / "data";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write("data/settings.json", bytes);
    const fs::path file = folder / "settings.json";

    Engine::PreferenceStore store(file);
    Require(EntryCount(folder) == 1, "a file loads or is moved aside, and nothing else is left beside it");
    SetEverySetting(store, bytes);
    const std::size_t entriesBeforeReload = EntryCount(folder);
    const Engine::PreferenceStore reloaded(file);
    Require(EntryCount(folder) == entriesBeforeReload, "a file the store saved is never found damaged");
    CheckReloadedMatches(store, reloaded, bytes);
    return 0;
}
