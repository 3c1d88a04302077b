/*
 * Decodes the PNG built into the binary and hands its pixels to the window; a failure at either
 * step is reported as a warning and the function returns normally.
 */
#include "app/WindowIcon.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// packaging/CMakeLists.txt builds these from the 64 x 64 icon.
extern const unsigned char VELMORA_WINDOW_ICON_PNG[];
extern const std::size_t VELMORA_WINDOW_ICON_PNG_SIZE;

void ShowGameIcon(Engine::SdlWindow& window) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels per pixel whatever the PNG holds. The pointer's
    // deleter frees the pixels on both ways out.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(VELMORA_WINDOW_ICON_PNG, static_cast<int>(VELMORA_WINDOW_ICON_PNG_SIZE), &width,
                              &height, &channels, 4),
        &stbi_image_free);
    if (pixels == nullptr) {
        Engine::ReportWarning(std::string("the window's icon cannot be decoded: ") + stbi_failure_reason());
        return;
    }
    // A 64 x 64 icon takes 64 * 64 * 4 = 16384 bytes.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!window.SetIcon(width, height, std::span<const uint8_t>(pixels.get(), bytes))) {
        Engine::ReportWarning("the window cannot take its icon");
    }
}
