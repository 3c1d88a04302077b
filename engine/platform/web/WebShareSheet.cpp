/*
 * Reads the picture into memory and hands it, with the subject and text, to a script function that
 * offers them to the browser's share call. When the browser cannot share that bundle, a picture
 * with bytes is downloaded through a temporary link, and the text is copied where a clipboard is
 * available.
 */
#include "engine/platform/web/WebShareSheet.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {

// clang-format off
EM_JS(void, ShareInBrowser, (const char* namePointer, const unsigned char* bytes, int size,
                             const char* subjectPointer, const char* textPointer), {
    const name = UTF8ToString(namePointer);
    const subject = UTF8ToString(subjectPointer);
    const text = UTF8ToString(textPointer);
    const files = size > 0 ? [new File([HEAPU8.slice(bytes, bytes + size)], name, {type: "image/png"})] : [];
    const shared = {title: subject, text: text, files: files};
    // What was offered last and which way, for the page and its test to read.
    Module.velmoraLastShare = {name: name, size: size, subject: subject, text: text};
    if (navigator.canShare && navigator.canShare(shared)) {
        Module.velmoraLastShare.way = "share";
        // The promise also rejects when the player dismisses the sheet; the empty handler keeps
        // that from surfacing as an unhandled rejection.
        navigator.share(shared).catch(function() {});
        return;
    }
    Module.velmoraLastShare.way = "download";
    if (files.length > 0) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(files[0]);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download may still be reading the object URL after click returns, so it is released
        // ten seconds later.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function() {});
    }
});
// clang-format on

void WebShareSheet::ShareFile(const std::filesystem::path& file, std::string_view subject,
                              std::string_view text) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as empty, so size is 0 and no file is offered.
    const std::vector<unsigned char> picture((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
    ShareInBrowser(file.filename().c_str(), picture.data(), static_cast<int>(picture.size()),
                   std::string(subject).c_str(), std::string(text).c_str());
}

} // namespace Engine
