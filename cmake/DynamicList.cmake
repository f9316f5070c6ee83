# DynamicList.cmake - the linker's dynamic list of what a module leaves undefined, for the executable that
# loads it to export (cmake -DNM=nm -DMODULE=module.so -DOUT=list -P DynamicList.cmake). Names the
# executable does not define are ignored by the linker; those of the libraries below stay theirs.
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE names RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the undefined symbols of ${MODULE}")
endif()
string(REGEX REPLACE "@[^\n]*" "" names "${names}")   # versioned names belong to the system's libraries
string(STRIP "${names}" names)
string(REPLACE "\n" ";\n  " names "${names}")
set(list "{\n  ${names};\n};\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${list}")
  file(WRITE ${OUT} "${list}")
endif()
