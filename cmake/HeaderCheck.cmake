# Every header of engine/ and game/ compiled alone in a translation unit of its own, so a header
# that leans on what its includers happened to include before it fails the build.
file(GLOB_RECURSE CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine/*.h
     ${CMAKE_SOURCE_DIR}/game/*.h)
# The browser's backends build only with emscripten.
list(FILTER CHECKED_HEADERS EXCLUDE REGEX "^engine/(platform/web|net/fetch)/")

set(HEADER_CHECK_SOURCES)
foreach(header ${CHECKED_HEADERS})
  string(REGEX REPLACE "\\.h$" ".cpp" source "${CMAKE_BINARY_DIR}/header_check/${header}")
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
  list(APPEND HEADER_CHECK_SOURCES ${source})
endforeach()

add_library(velmora_header_check OBJECT ${HEADER_CHECK_SOURCES})
target_link_libraries(velmora_header_check PRIVATE velmora_tools velmora_engine_sdl_gl velmora_engine_curl SDL2::SDL2
                                                   PkgConfig::EPOXY PkgConfig::STB Freetype::Freetype CURL::libcurl)
target_include_directories(velmora_header_check SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
