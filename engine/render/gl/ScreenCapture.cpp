/*
 * Serves a pending request once at the frame's end by reading the picture and writing it, and
 * drops the request even on failure, so nothing is retried.
 */
#include "engine/render/gl/ScreenCapture.h"

#include "engine/platform/PosixFileOperations.h"
#include "engine/render/PngFile.h"

namespace Engine {

void ScreenCapture::EndOfFrame() {
    if (!requested) {
        return;
    }
    RgbPicture picture;
    lastWritten = reader.Read(picture) &&
                  !WritePngFile(SystemFileOperations(), *requested, picture, serial).has_value();
    requested.reset();
}

} // namespace Engine
