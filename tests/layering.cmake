# The layering of src/: each folder's library, with the include paths it is compiled with, finds
# the headers of the folders it may use and of no other, so that an include against the arrows
# fails to compile. The arrows are written out here again, from the folders' own rules, so that a
# library linked along a wrong arrow is caught too.
# Usage: cmake -DCOMPILER=CXX -DFLAGS=FLAGS -DPATHS=FILE -DSCRATCH=FOLDER -P layering.cmake, where
# FILE has a line FOLDER=PATH|PATH... for each folder's library.
cmake_minimum_required(VERSION 3.25)
set(may_use
  "console"
  "array console"
  "fill array console"
  "sort array console"
  "app console array fill sort"
  "cli console"
  "plot"
  "compare console array fill sort cli plot"
  "trace console array fill sort cli")
# A header of each folder, whose own includes are all of that folder's arrows.
set(header_console console/console.h)
set(header_array array/listing.h)
set(header_fill fill/inputs.h)
set(header_sort sort/sort.h)
set(header_app app/mainloop.h)
set(header_cli cli/values.h)
set(header_plot plot/plot.h)
set(header_compare compare/options.h)
set(header_trace trace/options.h)

file(STRINGS "${PATHS}" lines)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z]+)=(.*)$" matched "${line}")
  string(REPLACE "|" ";" paths_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
separate_arguments(flags NATIVE_COMMAND "${FLAGS}")
file(MAKE_DIRECTORY "${SCRATCH}")

set(faults 0)
set(probes 0)
foreach(rule IN LISTS may_use)
  string(REPLACE " " ";" rule "${rule}")
  list(GET rule 0 folder)
  if(NOT DEFINED paths_${folder})
    message(SEND_ERROR "no include paths for the library of ${folder}")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  set(includes ${paths_${folder}})
  list(TRANSFORM includes PREPEND -I)
  foreach(other console array fill sort app cli plot compare trace types)
    if(other STREQUAL "types")
      set(header types.h)
    else()
      set(header ${header_${other}})
    endif()
    # A folder may use itself and types.h, and the folders of its rule.
    if(other IN_LIST rule OR other STREQUAL "types")
      set(allowed yes)
    else()
      set(allowed no)
    endif()
    set(probe "${SCRATCH}/${folder}_includes_${other}.cpp")
    file(WRITE "${probe}" "#include \"${header}\"\n")
    execute_process(COMMAND ${COMPILER} ${flags} -std=c++20 ${includes} -E "${probe}"
                    -o "${probe}.i" RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
    math(EXPR probes "${probes} + 1")
    if(allowed AND NOT status EQUAL 0)
      message(SEND_ERROR "${folder} may include ${header}, but it does not compile:\n${said}")
      math(EXPR faults "${faults} + 1")
    elseif(NOT allowed AND status EQUAL 0)
      message(SEND_ERROR "${folder} may not include ${header}, but it compiles")
      math(EXPR faults "${faults} + 1")
    elseif(NOT allowed AND NOT said MATCHES "${header}")
      # It failed, but for another reason than the header's not being found.
      message(SEND_ERROR "${folder} including ${header} failed, but not on the include:\n${said}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} of ${probes} includes against the layering")
endif()
message(STATUS "${probes} includes: each folder finds exactly the folders it may use")
