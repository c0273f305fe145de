# Each folder of src/ is one layer, built as an object library that sees only
# the folders it may include: its own and those of the layers below it. The
# compiler is handed a view of src/ made of links to exactly those folders,
# so an include that runs upward, or sideways between the engines, names a
# file that is not there and stops the build. Every header is also compiled
# on its own inside its layer, so a header is held to its layer's rule even
# when only a higher layer includes it, and stays self-contained. A header
# generated at configure time sits under its layer's folder in
# MAPFEED_GENERATED and is seen by the same layers as that folder.

set(MAPFEED_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layer_views)
set(MAPFEED_LAYERS)

# mapfeed_layer(<name> <folder under src/> [layers it may use...])
function(mapfeed_layer name folder)
  set(allowed ${folder})
  foreach(below ${ARGN})
    list(APPEND allowed ${MAPFEED_LAYER_${below}_ALLOWED})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(MAPFEED_LAYER_${name}_ALLOWED ${allowed} PARENT_SCOPE)

  set(view ${MAPFEED_LAYER_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  foreach(dir ${allowed})
    # A folder inside one the view links already (engines/embedded inside
    # engines) comes with it.
    set(inside_linked FALSE)
    get_filename_component(up ${dir} DIRECTORY)
    while(up)
      if(up IN_LIST allowed)
        set(inside_linked TRUE)
      endif()
      get_filename_component(up ${up} DIRECTORY)
    endwhile()
    if(inside_linked)
      continue()
    endif()
    get_filename_component(parent ${view}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${view}/${dir} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/src/driver/main\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.hpp)
  set(header_checks)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} check)
    set(check ${CMAKE_BINARY_DIR}/header_checks/${check}.cpp)
    if(NOT EXISTS ${check})
      file(WRITE ${check} "#include \"${header}\"\n")
    endif()
    list(APPEND header_checks ${check})
  endforeach()

  add_library(mapfeed_${name} OBJECT ${sources})
  set(targets mapfeed_${name})
  if(header_checks)
    add_library(mapfeed_${name}_headers OBJECT ${header_checks})
    list(APPEND targets mapfeed_${name}_headers)
  endif()
  set(generated_dirs)
  foreach(dir ${allowed})
    if(IS_DIRECTORY ${MAPFEED_GENERATED}/${dir})
      list(APPEND generated_dirs ${MAPFEED_GENERATED}/${dir})
    endif()
  endforeach()
  foreach(target ${targets})
    target_include_directories(${target} PRIVATE ${view} ${generated_dirs})
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/src/base/banned.hpp)
    foreach(below ${ARGN})
      target_link_libraries(${target} PRIVATE mapfeed_${below})
    endforeach()
  endforeach()
  set(MAPFEED_LAYERS ${MAPFEED_LAYERS} ${name} PARENT_SCOPE)
endfunction()
