# Lays out the site after a link: the page's files beside the compiled game, the icons drawn
# from the game's own art, brotli and gzip copies of everything that compresses (what a host
# sends by Accept-Encoding), and the service worker with the digest of every file it keeps:
# the digest names its cache, so a new build is a new cache, and lets it check that what it
# takes from the browser's HTTP cache is this build's file.
#   cmake -DSRC=<source dir> -DSITE=<site dir> -P make_site.cmake
get_filename_component(build ${SITE} DIRECTORY)

# The page shows real download progress, so it needs the sizes of what it downloads.
set(VZLOM_WEB_SIZES "")
foreach(f vzlom.js vzlom.wasm vzlom.data)
  file(SIZE ${SITE}/${f} n)
  string(APPEND VZLOM_WEB_SIZES "\"${f}\": ${n}, ")
endforeach()
string(REGEX REPLACE ", $" "" VZLOM_WEB_SIZES "${VZLOM_WEB_SIZES}")
# The compiled game's build, which the page and the worker both know: a page never runs
# another build's game files (the worker marks what it serves with it).
set(game "")
foreach(f vzlom.js vzlom.wasm vzlom.data)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND game "${h};")
endforeach()
string(SHA256 VZLOM_WEB_GAME "${game}")
string(SUBSTRING ${VZLOM_WEB_GAME} 0 16 VZLOM_WEB_GAME)
foreach(f index.html manifest.webmanifest)
  configure_file(${SRC}/web/${f} ${SITE}/${f} COPYONLY)
endforeach()
configure_file(${SRC}/web/vzlom-page.js ${SITE}/vzlom-page.js @ONLY)
configure_file(${SRC}/assets/sprites/icon.svg ${SITE}/icon.svg COPYONLY)

# ---- icons: PNGs for every installer (Android's any and maskable, iOS's home screen) -----
# The maskable one and the apple-touch-icon fill the whole square (the system cuts its own
# shape out of it): the icon, scaled into the central safe circle, on its own background.
find_program(RSVG rsvg-convert REQUIRED)
file(READ ${SRC}/assets/sprites/icon.svg svg)
string(REGEX REPLACE "^.*<svg[^>]*>" "" inner "${svg}")
string(REPLACE "</svg>" "" inner "${inner}")
set(full "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
         "<rect width=\"256\" height=\"256\" fill=\"#0a120d\"/>\n<g transform=\"translate(25.6 25.6) scale(0.8)\">"
         "${inner}</g>\n</svg>\n")
file(MAKE_DIRECTORY ${build}/icons)
file(WRITE ${build}/icons/full.svg.new "${full}")
configure_file(${build}/icons/full.svg.new ${build}/icons/full.svg COPYONLY)
foreach(icon "${SITE}/icon.svg;icon-192.png;192" "${SITE}/icon.svg;icon-512.png;512"
             "${build}/icons/full.svg;icon-maskable-192.png;192" "${build}/icons/full.svg;icon-maskable-512.png;512"
             "${build}/icons/full.svg;apple-touch-icon.png;180")
  list(GET icon 0 from)
  list(GET icon 1 name)
  list(GET icon 2 px)
  if(${from} IS_NEWER_THAN ${SITE}/${name})
    execute_process(COMMAND ${RSVG} -w ${px} -h ${px} -o ${SITE}/${name} ${from} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "rsvg-convert could not draw ${name}")
    endif()
  endif()
endforeach()

# ---- the service worker: every file it keeps, with its digest --------------------------
# What a start needs; the PNG icons are for installing, which happens online.
set(served index.html vzlom-page.js manifest.webmanifest icon.svg vzlom.js vzlom.wasm vzlom.data)
set(all "")
set(VZLOM_WEB_FILES "")
foreach(f ${served})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all "${f}=${h};")
  set(url ${f})
  if(f STREQUAL "index.html")
    set(url "./")
  endif()
  string(APPEND VZLOM_WEB_FILES "\n  '${url}': '${h}',")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 VZLOM_WEB_VERSION)
configure_file(${SRC}/web/sw.js ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${VZLOM_WEB_VERSION}\n")

# ---- compressed copies: made once per change of a file; kept only where they are smaller --
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
foreach(f index.html vzlom-page.js manifest.webmanifest icon.svg sw.js vzlom.js vzlom.wasm vzlom.data version.txt)
  set(in ${SITE}/${f})
  if(${in} IS_NEWER_THAN ${in}.br)
    execute_process(COMMAND ${BROTLI} -q 11 -f -o ${in}.br ${in} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${f}")
    endif()
  endif()
  if(${in} IS_NEWER_THAN ${in}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -c ${in} OUTPUT_FILE ${in}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${f}")
    endif()
  endif()
  file(SIZE ${in} plain)
  foreach(suffix br gz)
    file(SIZE ${in}.${suffix} packed)
    if(NOT packed LESS plain)
      file(REMOVE ${in}.${suffix})
    endif()
  endforeach()
endforeach()
