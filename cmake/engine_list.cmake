# The registry's list of engines is written at configure time from a CMake
# list, so that a build can add an engine of its own (the tests add one that
# only their binary links) without a line of the registry changing.

# mapfeed_engine_list(<header> <engine>...): the engines in the order given,
# each the instance `<engine>::engine` that engines/<engine>/<engine>_engine.hpp
# declares.
function(mapfeed_engine_list header)
  set(includes "")
  set(entries "")
  foreach(engine ${ARGN})
    string(APPEND includes "#include \"engines/${engine}/${engine}_engine.hpp\"\n")
    string(APPEND entries "    &${engine}::engine,\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT
"// Written by mapfeed_engine_list (cmake/engine_list.cmake): the engines the
// registry asks, in order.
#pragma once

#include \"sqlclient/engine.hpp\"
@includes@
inline constexpr const DbEngine* kEngines[] = {
@entries@};
")
endfunction()
