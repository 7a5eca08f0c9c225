# The browser build: the same game and scene, compiled to WebAssembly with Emscripten against
# the libraries scripts/setup-web builds (VZLOM_WEB_PREFIX), with the browser front end in
# place of the desktop's main() and mixer. Output in the build folder's site/: the page, its
# script, the manifest, the service worker, icons, and the compiled game (vzlom.js, .wasm, .data).

set(VZLOM_WEB_PREFIX "" CACHE PATH "Prefix of the browser build's libraries (scripts/setup-web prints it)")
if(NOT VZLOM_WEB_PREFIX)
  message(FATAL_ERROR "set VZLOM_WEB_PREFIX to the folder scripts/setup-web prints")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${VZLOM_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${VZLOM_WEB_PREFIX})

find_package(SDL2 REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
# SDL2_image's package file asks for libpng even with its built-in PNG reader: the two
# libraries are linked by file instead.
set(VZLOM_WEB_SDL_EXTRAS ${VZLOM_WEB_PREFIX}/lib/libSDL2_ttf.a ${VZLOM_WEB_PREFIX}/lib/libSDL2_image.a
    ${VZLOM_WEB_PREFIX}/lib/libfreetype.a)

# -sUSE_SDL=0: the compiler's own SDL (its JavaScript port's headers and library) stays out
# of the way of ours.
add_compile_options(-Wall -Wextra -Wpedantic -fwasm-exceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
# WebAssembly's own exceptions, at both steps (without an exception flag the compiler drops
# every catch), and in every library scripts/setup-web builds: the compiler's other way
# routes each call that may throw through a JavaScript wrapper, which costs size and tens of
# milliseconds of a start. A browser without them cannot run the page, which says so.
add_link_options(-fwasm-exceptions -sUSE_SDL=0
  # WebGL extensions are switched on only when asked for; the drawing needs none (the
  # browser tests' screens come out the same without them). Switching on every one the
  # browser offers at context creation took about 12 ms of each start, 47 ms at 4x CPU
  # slowdown.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
if(VZLOM_WERROR)
  add_compile_options(-Werror)
endif()

file(GLOB_RECURSE VZLOM_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/src/progress/*.cpp
  ${CMAKE_SOURCE_DIR}/src/shop/*.cpp
  ${CMAKE_SOURCE_DIR}/src/missions/*.cpp
  ${CMAKE_SOURCE_DIR}/src/minigames/*.cpp
  ${CMAKE_SOURCE_DIR}/src/puzzle/*.cpp
  ${CMAKE_SOURCE_DIR}/src/localization/*.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/*.cpp
  ${CMAKE_SOURCE_DIR}/src/scene/*.cpp
  ${CMAKE_SOURCE_DIR}/src/frontend/*.cpp
  ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
# The desktop's entry point stays out; web_main.cpp takes its place. Sound is the desktop's
# own queue-based player, which SDL's browser audio driver serves.
list(FILTER VZLOM_WEB_SOURCES EXCLUDE REGEX ".*/src/app/main\\.cpp$")

set(site ${CMAKE_BINARY_DIR}/site)
set(fonts /usr/share/fonts/truetype/dejavu)

# The two faces make most of the download (400 KB of 460 KB gzipped, in full): the page
# ships them cut down to the characters the game can show (web/font-characters.txt, plus
# every character of the language tables and the sources), outlines and hinting unchanged,
# so every label draws as it does from the full face.
# Debian's python, where python3-fonttools (scripts/setup-web) is installed.
find_program(VZLOM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE VZLOM_WEB_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Languages/*
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
set(VZLOM_WEB_FONTS "")
set(texts "")
foreach(t ${VZLOM_WEB_TEXTS})
  list(APPEND texts --text-file=${t})
endforeach()
foreach(face DejaVuSansMono DejaVuSansMono-Bold)
  add_custom_command(OUTPUT ${web_fonts}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${VZLOM_PYTHON3} -m fontTools.subset ${fonts}/${face}.ttf --output-file=${web_fonts}/${face}.ttf
            --unicodes-file=${CMAKE_SOURCE_DIR}/web/font-characters.txt ${texts}
            --layout-features=* --notdef-outline --name-IDs=* --name-languages=*
    DEPENDS ${fonts}/${face}.ttf ${CMAKE_SOURCE_DIR}/web/font-characters.txt ${VZLOM_WEB_TEXTS}
    VERBATIM)
  list(APPEND VZLOM_WEB_FONTS ${web_fonts}/${face}.ttf)
endforeach()
add_custom_target(vzlom_web_fonts DEPENDS ${VZLOM_WEB_FONTS})

add_executable(vzlom_web ${VZLOM_WEB_SOURCES})
set_target_properties(vzlom_web PROPERTIES OUTPUT_NAME vzlom SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
# The browser's C++ library has only <experimental/coroutine>; ours brings it into std.
target_include_directories(vzlom_web BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/include)
target_include_directories(vzlom_web PRIVATE ${CMAKE_SOURCE_DIR}/src ${VZLOM_WEB_PREFIX}/include)
target_compile_definitions(vzlom_web PRIVATE
  VZLOM_SOURCE_ASSETS_DIR="/assets" VZLOM_INSTALL_ASSETS_DIR="/assets")
target_link_libraries(vzlom_web PRIVATE ${VZLOM_WEB_SDL_EXTRAS} SDL2::SDL2-static box2d::box2d)
# The game's own code for size: 80 KB less to download gzipped (a tenth of the code) for a
# step a tenth slower, 0.1 ms of a mission frame whose cost is the drawing (web/bench, 2026-12-26).
# The libraries keep their own optimisation.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_options(vzlom_web PRIVATE -Oz)
  target_link_options(vzlom_web PRIVATE -Oz)
endif()
target_link_options(vzlom_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web,worker
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ccall\",\"UTF8ToString\"]"
  # SDL's audio calls these JavaScript helpers, which the compiler would otherwise leave out.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The art's notes are for its makers, not for the player's download.
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${web_fonts}/DejaVuSansMono.ttf@/fonts/DejaVuSansMono.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSansMono-Bold.ttf@/fonts/DejaVuSansMono-Bold.ttf")
set_property(TARGET vzlom_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets ${VZLOM_WEB_FONTS})
add_dependencies(vzlom_web vzlom_web_fonts)

# The page and its companions, copied beside the game; the service worker's cache name
# carries a digest of every file it serves, so a new build replaces the cached one.
# Laid out at every build (cheap), so a change to the page alone reaches the site too.
add_custom_target(vzlom_site ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/web/make_site.cmake
  DEPENDS vzlom_web
  VERBATIM)

# The float-text check: the same sample as the desktop tests, run under node by web-test.
add_executable(vzlom_number_text_check ${CMAKE_SOURCE_DIR}/web/tests/number_text_check.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/number_text.cpp)
target_include_directories(vzlom_number_text_check PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
set_target_properties(vzlom_number_text_check PROPERTIES SUFFIX .js)
target_link_options(vzlom_number_text_check PRIVATE -sENVIRONMENT=node)

# The benchmarks' floor (web/bench/): a bare SDL page built the same way, with the game's
# cut-down face, in site-floor/.
add_executable(vzlom_web_floor ${CMAKE_SOURCE_DIR}/web/bench/floor.cpp)
set_target_properties(vzlom_web_floor PROPERTIES OUTPUT_NAME floor SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site-floor)
target_link_libraries(vzlom_web_floor PRIVATE ${VZLOM_WEB_SDL_EXTRAS} SDL2::SDL2-static)
target_link_options(vzlom_web_floor PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "SHELL:--preload-file ${web_fonts}/DejaVuSansMono.ttf@/fonts/DejaVuSansMono.ttf")
set_property(TARGET vzlom_web_floor APPEND PROPERTY LINK_DEPENDS ${web_fonts}/DejaVuSansMono.ttf)
add_dependencies(vzlom_web_floor vzlom_web_fonts)
add_custom_command(TARGET vzlom_web_floor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/bench/floor.html ${CMAKE_BINARY_DIR}/site-floor/index.html)
