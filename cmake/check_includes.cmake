# Checks every #include of one layer's files against what the layer may include, so that
# an include running the wrong way fails the build with a message naming it. Run by the
# build for each layer (vzlom_layer in CMakeLists.txt):
#   cmake -DCONFIG=layers/NAME.cmake -P cmake/check_includes.cmake
# The config sets LAYER, FILES, FOLDERS (every folder under src/), MAY_INCLUDE (the folders
# this layer may include), LIBRARIES (ON: may include SDL, Box2D and nlohmann), ROOT (the
# source tree, for shorter messages) and STAMP.
cmake_minimum_required(VERSION 3.20)
include("${CONFIG}")

set(wrong "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
      set(folder "${CMAKE_MATCH_2}")
      if(folder IN_LIST FOLDERS AND NOT folder IN_LIST MAY_INCLUDE)
        string(APPEND wrong "\n  ${shown}: ${header} (${LAYER} may include ${MAY_INCLUDE_TEXT})")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<((SDL|box2d/|nlohmann/)[^>]*)>")
      if(NOT LIBRARIES)
        string(APPEND wrong "\n  ${shown}: <${CMAKE_MATCH_1}> (only platform/ and frontend/ use SDL, Box2D and nlohmann)")
      endif()
    endif()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "includes against the layers' direction (README.md, \"How the code is laid out\"):${wrong}")
endif()
file(TOUCH "${STAMP}")
