# Every header of engine/, game/ and server/ compiled alone in a translation unit of its own, so a
# header that leans on what its includers happened to include before it fails the build.
function(velmora_header_check_sources out)
  set(sources)
  foreach(header ${ARGN})
    string(REGEX REPLACE "\\.h$" ".cpp" source "${CMAKE_BINARY_DIR}/header_check/${header}")
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine/*.h
     ${CMAKE_SOURCE_DIR}/game/*.h)
# The browser's backends build only with emscripten.
list(FILTER CHECKED_HEADERS EXCLUDE REGEX "^engine/(platform/web|net/fetch)/")
velmora_header_check_sources(HEADER_CHECK_SOURCES ${CHECKED_HEADERS})

add_library(velmora_header_check OBJECT ${HEADER_CHECK_SOURCES})
target_link_libraries(velmora_header_check PRIVATE velmora_tools velmora_engine_sdl_gl velmora_engine_curl SDL2::SDL2
                                                   PkgConfig::EPOXY PkgConfig::STB Freetype::Freetype CURL::libcurl)
target_include_directories(velmora_header_check SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})

# The leaderboard server's headers, against its own library only: it stands apart from the game.
file(GLOB_RECURSE SERVER_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/server/*.h)
velmora_header_check_sources(SERVER_HEADER_CHECK_SOURCES ${SERVER_HEADERS})
add_library(velmora_server_header_check OBJECT ${SERVER_HEADER_CHECK_SOURCES})
target_link_libraries(velmora_server_header_check PRIVATE velmora_leaderboard_server)
