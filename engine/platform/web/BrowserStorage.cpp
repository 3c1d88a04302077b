/*
 * Ties a folder to the browser's storage through script functions. A mount parks its callback in
 * one static slot, and the exported C function takes it from there when the asynchronous read
 * ends. Saves share a state object on Module that keeps writes from overlapping.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace Engine {

namespace {

std::function<void(bool)>& PendingLoad() {
    static std::function<void(bool)> onLoaded;
    return onLoaded;
}

} // namespace

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void VelmoraStorageLoaded(int loaded) {
    const std::function<void(bool)> onLoaded = std::move(Engine::PendingLoad());
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly, and
    // before the call, so that the callback may mount again.
    Engine::PendingLoad() = nullptr;
    if (onLoaded) {
        onLoaded(loaded != 0);
    }
}

namespace Engine {

// clang-format off
EM_JS(void, MountStorageFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    try { FS.mkdirTree(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn("velmora: the browser's storage could not be read: " + error);
        }
        _VelmoraStorageLoaded(error ? 0 : 1);
    });
});

EM_JS(void, SaveStorageFolders, (), {
    const state = Module.velmoraStorage || (Module.velmoraStorage = {running: false, again: false, warned: false});
    if (state.running) {
        // Three saves during one write set the same flag and cost one further write, not three.
        state.again = true;
        return;
    }
    state.running = true;
    const write = function() {
        FS.syncfs(false, function(error) {
            if (error && !state.warned) {
                state.warned = true;
                console.warn("velmora: the settings could not be written to the browser's storage: " + error);
            }
            if (state.again) {
                state.again = false;
                write();
            } else {
                state.running = false;
                Module.velmoraStorageWrites = (Module.velmoraStorageWrites || 0) + 1;
            }
        });
    };
    write();
});
// clang-format on

void BrowserStorage::Mount(const std::filesystem::path& folder, std::function<void(bool loaded)> onLoaded) {
    // Stored before the read starts, because its completion looks here. One load must end before
    // the next mount, which would replace the callback.
    PendingLoad() = std::move(onLoaded);
    MountStorageFolder(folder.c_str());
}

void BrowserStorage::Save() {
    SaveStorageFolders();
}

} // namespace Engine
