# The libraries of the browser build, as scripts/web-deps.sh installs them under
# VELMORA_WEB_PREFIX: SDL2, Bullet and FreeType built for WebAssembly from Debian's source
# packages, and the header-only ones copied from the installed Debian packages. emcmake's
# find_package does not look outside emscripten's own sysroot, so each is wired by hand under
# the name the desktop build's find_package gives it.
set(VELMORA_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the browser build's libraries")
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VELMORA_WEB_PREFIX (${VELMORA_WEB_PREFIX}) holds no libraries: run scripts/web-deps.sh")
endif()
set(web_include "${VELMORA_WEB_PREFIX}/include")
set(web_lib "${VELMORA_WEB_PREFIX}/lib")

foreach(header_only glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED)
  set_target_properties(${header_only} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${web_include}"
                                                  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()

# SDL's folder comes first: <SDL.h> otherwise finds the SDL 1.2 headers emscripten bundles.
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2.a"
                                            INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")

add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION "${web_lib}/libfreetype.a"
                                                    INTERFACE_INCLUDE_DIRECTORIES "${web_include}/freetype2")

set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")

# stb's PNG writer is a header with its implementation inside: one translation unit of the
# build folder compiles it, as Debian's libstb does on the desktop.
set(stb_source "${CMAKE_BINARY_DIR}/stb_image_write.cpp")
# Written only when it changes, so that configuring again rebuilds nothing.
file(CONFIGURE OUTPUT "${stb_source}" CONTENT "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n" @ONLY)
add_library(velmora_web_stb STATIC "${stb_source}")
target_include_directories(velmora_web_stb SYSTEM PUBLIC "${web_include}")
target_compile_options(velmora_web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS velmora_web_stb)
