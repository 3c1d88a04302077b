# The engine the tests and headless runs link is backend-free: no SDL, epoxy or OpenGL in
# it. Checked twice, so that neither a link added to a target nor one that slips in some
# other way goes unseen:
#  - at configure time, on the targets: nothing velmora_engine or velmora_game links, directly
#    or through another target, is one of the backends' libraries;
#  - by CTest, on the built headless test program: it neither needs a backend's shared library
#    nor carries one of their symbols. The same check run on the window tests must fail, so
#    the check is known to see a backend where there is one.
set(VELMORA_BACKEND_LIBRARY_PATTERN "SDL2|[Ee][Pp][Oo][Xx][Yy]|OpenGL|(^|[/:-])(lib)?GL(ES|X)?([v0-9.]|$)")

function(velmora_collect_links target out)
  set(seen ${${out}})
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      # A static library's private links reach its consumers as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${link}")
      if(TARGET ${link})
        velmora_collect_links(${link} seen)
      endif()
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

foreach(target velmora_engine velmora_game)
  set(links "")
  velmora_collect_links(${target} links)
  foreach(link ${links})
    if(link MATCHES "${VELMORA_BACKEND_LIBRARY_PATTERN}")
      message(FATAL_ERROR "${target} links ${link}: the backend-free engine must not link SDL, epoxy or OpenGL; "
                          "put the code that needs it in engine/platform/sdl/ or engine/render/gl/")
    endif()
  endforeach()
endforeach()

foreach(program velmora_tests velmora_window_tests)
  add_test(NAME ${program}_links_no_backend
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DREADELF=${CMAKE_READELF} -DNM=${CMAKE_NM}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/LinksNoBackend.cmake)
endforeach()
set_tests_properties(velmora_window_tests_links_no_backend PROPERTIES WILL_FAIL TRUE)
