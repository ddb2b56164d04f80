# Proves the include layering for one library (cmake -P): a header the library may use
# preprocesses with the library's include folders, and a header of each folder it must not see
# is not found. The first proves that the failures come from the missing folders, not from a
# broken command.
#   COMPILER, STD_OPTION   the C++ compiler and its option for the language standard
#   INCLUDES               the include folders the library's sources compile with
#   SOURCE_ROOT            src/
#   SEES                   a header the library includes, as it includes it
#   FORBIDDEN              folders below SOURCE_ROOT whose headers the library must not see;
#                          a folder without headers (a library not written yet) is passed over
#   WORK                   a scratch folder
cmake_minimum_required(VERSION 3.25)

function(first_header folder out)
  file(GLOB_RECURSE _headers RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${folder}/*.h")
  list(SORT _headers)
  list(LENGTH _headers _count)
  if(_count EQUAL 0)
    set(${out} "" PARENT_SCOPE)
  else()
    list(GET _headers 0 _first)
    set(${out} "${_first}" PARENT_SCOPE)
  endif()
endfunction()

# Preprocesses a file that includes HEADER; RESULT is the exit status, OUTPUT the messages.
function(preprocess header result output)
  set(_source "${WORK}/probe.cpp")
  file(WRITE "${_source}" "#include \"${header}\"\n")
  set(_flags)
  foreach(_dir IN LISTS INCLUDES)
    if(_dir)
      list(APPEND _flags "-I${_dir}")
    endif()
  endforeach()
  execute_process(COMMAND "${COMPILER}" ${STD_OPTION} -fPIC -E ${_flags} "${_source}"
                  OUTPUT_QUIET ERROR_VARIABLE _errors RESULT_VARIABLE _status)
  set(${result} "${_status}" PARENT_SCOPE)
  set(${output} "${_errors}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")

preprocess("${SEES}" _status _errors)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${SEES} does not preprocess:\n${_errors}")
endif()
message(STATUS "sees ${SEES}")

set(_failures)
foreach(_folder IN LISTS FORBIDDEN)
  first_header("${_folder}" _header)
  if(NOT _header)
    continue()
  endif()
  preprocess("${_header}" _status _errors)
  # The header itself must be missing (GCC's and Clang's words), not an include inside it.
  string(FIND "${_errors}" "probe.cpp:1:10: fatal error: ${_header}: No such file" _gcc)
  string(FIND "${_errors}" "probe.cpp:1:10: fatal error: '${_header}' file not found" _clang)
  if(_status EQUAL 0 OR (_gcc EQUAL -1 AND _clang EQUAL -1))
    list(APPEND _failures "${_header}")
  else()
    message(STATUS "does not see ${_header}")
  endif()
endforeach()
if(_failures)
  message(FATAL_ERROR "Headers seen against the layering: ${_failures}")
endif()
