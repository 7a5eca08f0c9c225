# Checks every #include of one layer's files against what the layer may include, so that
# an include running the wrong way fails the build with a message naming it. Run by the
# build for each layer (vzlom_layer in CMakeLists.txt) and for the browser build's own files:
#   cmake -DCONFIG=layers/NAME.cmake -P cmake/check_includes.cmake
# The config sets LAYER, FILES, FOLDERS (every folder under src/), MAY_INCLUDE (the folders
# this layer may include), LIBRARIES (ON: may include SDL, Box2D and nlohmann), ROOT (the
# source tree, for shorter messages) and STAMP; BASE, when set, is the folder the files'
# relative includes are read from (the check's own test reads a planted file as the scene's).
#
# Every form counts: "folder/x.hpp" and <folder/x.hpp> from src/, and a path relative to the
# including file ("../app/x.hpp", "./x.hpp", or a file beside it), which is resolved first.
cmake_minimum_required(VERSION 3.20)
include("${CONFIG}")

set(wrong "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  if(BASE)
    set(dir "${BASE}")
  else()
    get_filename_component(dir "${file}" DIRECTORY)
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(open "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(open STREQUAL "<")
      set(written "<${header}>")
    else()
      set(written "${header}")
    endif()

    if(header MATCHES "^(SDL|box2d/|nlohmann/)")
      if(NOT LIBRARIES)
        if(open STREQUAL "<")
          string(APPEND wrong "\n  ${shown}: ${written} (only platform/ and frontend/ use SDL, Box2D and nlohmann)")
        else()
          string(APPEND wrong "\n  ${shown}: \"${written}\" (only platform/ and frontend/ use SDL, Box2D and nlohmann)")
        endif()
      endif()
      continue()
    endif()

    # Where the header lies under src/.
    set(under "${header}")
    if(header MATCHES "^\\.\\.?/" OR EXISTS "${dir}/${header}")
      get_filename_component(resolved "${dir}/${header}" ABSOLUTE)
      file(RELATIVE_PATH under "${ROOT}/src" "${resolved}")
      if(under MATCHES "^\\.\\./")
        continue()  # outside src/: not a layer's
      endif()
      if(NOT under STREQUAL header)
        string(APPEND written " = ${under}")
      endif()
    endif()
    if(under MATCHES "^([^/]+)/")
      set(folder "${CMAKE_MATCH_1}")
      if(folder IN_LIST FOLDERS AND NOT folder IN_LIST MAY_INCLUDE)
        string(APPEND wrong "\n  ${shown}: ${written} (${LAYER} may include ${MAY_INCLUDE_TEXT})")
      endif()
    endif()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "includes against the layers' direction (README.md, \"How the code is laid out\"):${wrong}")
endif()
file(TOUCH "${STAMP}")
