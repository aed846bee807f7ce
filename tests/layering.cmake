# The layering of the code, kept by a test rather than by care:
#   - the game's folders reach SDL, OpenGL, Bullet, SQLite and libcurl only through platform/, and never
#     include the window or drawing code (app/, render/);
#   - platform/ knows nothing of the game;
#   - platform/'s headers, which the game includes, keep those libraries out of sight too.
# Run as: cmake -DROOT=<source dir> -P layering.cmake
set(game_dirs boot run catalogue menus ads social text online content)
set(library_includes "SDL" "epoxy/" "GL/" "bt[A-Z]" "Bullet" "LinearMath/" "sqlite3" "curl/" "httplib")
string(JOIN "|" libraries ${library_includes})
string(JOIN "|" games ${game_dirs})

set(problems "")
macro(check files pattern why)
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${ROOT}" "${f}")
      string(APPEND problems "  ${rel}: ${line}  (${why})\n")
    endforeach()
  endforeach()
endmacro()

foreach(dir ${game_dirs})
  file(GLOB_RECURSE sources "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.hpp")
  check("${sources}" "${libraries}" "game code reaches libraries through platform/")
  check("${sources}" "app/|render/" "game code does not know the window or the renderer")
endforeach()
file(GLOB platform_sources "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.hpp")
check("${platform_sources}" "(${games})/|app/|render/" "platform/ knows nothing of the game")
file(GLOB platform_headers "${ROOT}/platform/*.hpp")
check("${platform_headers}" "${libraries}" "platform headers are included by the game")

if(problems)
  message(FATAL_ERROR "layering broken:\n${problems}")
endif()
message(STATUS "layering kept")
