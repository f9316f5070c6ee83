# DynamicList.cmake - what a module calls in the archives of the executable that loads it:
#   cmake -DNM=nm -DMODULE=module.so -DARCHIVES="a.a;b.a" -DOUT=list -P DynamicList.cmake
# writes OUT, the linker's dynamic list of the names the module leaves undefined and the archives define
# (the executable exports those), and OUT.undefined, a response file for the compiler driver (gcc and clang
# read it alike) with a -Wl,--undefined for each, so the executable's link takes their archive members in
# even where nothing of its own calls them. Names of the libraries below (GTK, GLib, the C++ library) stay
# theirs.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE wanted RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the undefined symbols of ${MODULE}")
endif()
set(defined)
foreach(archive IN LISTS ARCHIVES)
  execute_process(COMMAND ${NM} --defined-only --extern-only --format=just-symbols ${archive}
                  OUTPUT_VARIABLE names RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not list the symbols of ${archive}")
  endif()
  string(APPEND defined "${names}")
endforeach()
string(REGEX REPLACE "\n$" "" wanted "${wanted}")
string(REPLACE "\n" ";" wanted "${wanted}")
string(REPLACE "\n" ";" defined "${defined}")
list(REMOVE_DUPLICATES defined)
set(list "{\n")
set(undefined "")
foreach(name IN LISTS wanted)
  if(name AND NOT name MATCHES "@" AND name IN_LIST defined)
    string(APPEND list "  ${name};\n")
    string(APPEND undefined "-Wl,--undefined=${name}\n")
  endif()
endforeach()
string(APPEND list "};\n")
foreach(pair "${OUT}|list" "${OUT}.undefined|undefined")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 var)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT "${old}" STREQUAL "${${var}}")
    file(WRITE ${file} "${${var}}")
  endif()
endforeach()
