# The include rules between the layers and the game's folders, checked on the sources'
# #include lines when the build is configured, before anything compiles. Each rule: the
# folders it holds for, the folders they must not include, the folders it leaves out.

function(velmora_check_rule name from exempt forbidden violations_var)
  set(violations ${${violations_var}})
  set(globs "")
  foreach(folder ${from})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  foreach(folder ${exempt})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
  endforeach()
  string(JOIN "|" targets ${forbidden})
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](${targets})/")
  foreach(source ${sources})
    # Only the files that break the rule are read whole, for the line numbers.
    file(STRINGS ${source} offending REGEX "${pattern}")
    if(NOT offending)
      continue()
    endif()
    file(READ ${source} text)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    foreach(line ${offending})
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX REPLACE "[^\n]" "" newlines "${before}")
      string(LENGTH "${newlines}" number)
      math(EXPR number "${number} + 1")
      string(STRIP "${line}" line)
      list(APPEND violations "  ${relative}:${number}: ${line}\n    breaks: ${name}")
    endforeach()
  endforeach()
  set(${violations_var} ${violations} PARENT_SCOPE)
endfunction()

set(layer_violations "")
velmora_check_rule("engine/ never includes game/" "engine" "" "game" layer_violations)
velmora_check_rule("engine/platform/ never includes engine/prefs/: the preference store is built on the platform's file calls"
                   "engine/platform" "" "engine/prefs" layer_violations)
velmora_check_rule("engine/render/ never includes engine/input/: the screen a camera draws to is given by the render side"
                   "engine/render" "" "engine/input" layer_violations)
velmora_check_rule("game/player/ never includes game/levelplay/: the flow knows the player, not the other way round"
                   "game/player" "" "game/levelplay" layer_violations)
velmora_check_rule("game/services/, game/screens/ and game/common/ include neither game/levelplay/ nor game/player/"
                   "game/services;game/screens;game/common" "" "game/levelplay;game/player" layer_violations)
velmora_check_rule("nothing in game/ includes game/bot/: the bot is linked by the hosts and the tests only"
                   "game" "game/bot" "game/bot" layer_violations)
velmora_check_rule("nothing in game/ includes game/host/: the wiring is the hosts' own"
                   "game" "game/host" "game/host" layer_violations)
velmora_check_rule("game/ and app/ never include game/tools/: the designer's tools stay out of the game"
                   "game;app" "game/tools" "game/tools" layer_violations)
velmora_check_rule("server/ includes neither game/ nor an engine backend: the leaderboard service stands apart"
                   "server" "" "game;engine/platform;engine/render/gl;engine/net/curl;engine/net/fetch" layer_violations)
if(layer_violations)
  string(JOIN "\n" listed ${layer_violations})
  message(FATAL_ERROR "Includes that break the layer rules:\n${listed}")
endif()
