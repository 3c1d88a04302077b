#pragma once

#include <filesystem>
#include <functional>

namespace Engine {

// A folder of the page's file system kept in the browser's persistent storage (IndexedDB,
// through emscripten's IDBFS), so what is saved there outlives a reload and a closed tab.
// Reading and writing the storage is asynchronous: the folder holds the stored files only
// once onLoaded has run, and each Save writes the folder back in the background (one write at
// a time: a Save while one runs writes again after it).
class BrowserStorage {
public:
    // Mounts the folder (made when missing) and starts reading the stored files into it;
    // onLoaded runs once, from the browser's event loop, with false when the storage could not
    // be read (the folder is then empty, and saves still try to write).
    static void Mount(const std::filesystem::path& folder, std::function<void(bool loaded)> onLoaded);
    // Writes the folder's files back to the storage. Failures are said once on the console.
    static void Save();
};

} // namespace Engine
