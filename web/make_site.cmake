# Lays out the site after a link: the page's files beside the compiled game, and the service
# worker with a cache name made of a digest of everything it serves, so that a new build is
# a new cache (the old one is dropped once the new one is in place).
#   cmake -DSRC=<source dir> -DSITE=<site dir> -P make_site.cmake
foreach(f index.html vzlom-page.js manifest.webmanifest)
  configure_file(${SRC}/web/${f} ${SITE}/${f} COPYONLY)
endforeach()
configure_file(${SRC}/assets/sprites/icon.svg ${SITE}/icon.svg COPYONLY)
set(served index.html vzlom-page.js manifest.webmanifest icon.svg vzlom.js vzlom.wasm vzlom.data)
set(all "")
foreach(f ${served})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all "${f}=${h};")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 VZLOM_WEB_VERSION)
string(REPLACE ";" "', '" VZLOM_WEB_FILES "${served}")
configure_file(${SRC}/web/sw.js ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${VZLOM_WEB_VERSION}\n")
