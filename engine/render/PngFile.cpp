/*
 * Encodes an RGB picture into a string in memory and hands the finished bytes to ReplaceFile, so a
 * picture that fails the size check or the encoding never touches the file.
 */
#include "engine/render/PngFile.h"

#include "engine/platform/FileReplacement.h"

#include <stb_image_write.h>

namespace Engine {
namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

std::optional<std::string> WritePngFile(FileOperations& files, const std::filesystem::path& file,
                                        const RgbPicture& picture, uint64_t& serial) {
    constexpr int channels = 3;
    const size_t expected =
        static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * channels;
    // The encoder reads width * height * 3 bytes without knowing the buffer's length, so the size
    // must match exactly: 4 by 2 pixels need 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
        return std::string("encoding the picture: it holds no pixels");
    }
    std::string png;
    if (stbi_write_png_to_func(Append, &png, picture.width, picture.height, channels, picture.pixels.data(),
                               picture.width * channels) == 0) {
        return std::string("encoding the picture as PNG failed");
    }
    return ReplaceFile(files, file, png, serial);
}

} // namespace Engine
