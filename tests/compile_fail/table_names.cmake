# Compiles table_names.cpp as it stands (it must build, so a failure below is the wrong name's
# and not the file's) and then with each wrong name, which must fail with its own diagnostic.
#   cmake -DCOMPILER=c++ -DINCLUDES="dir|dir" -DSOURCE=table_names.cpp -P table_names.cmake
string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -fPIC -fsyntax-only)
foreach(dir ${include_dirs})
  list(APPEND flags "-I${dir}")
endforeach()

function(compile result output)
  # In the C locale, so the diagnostics quote as below.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${COMPILER} ${flags} ${ARGN} ${SOURCE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "table_names.cpp does not build with the right names:\n${out}")
endif()

# Each wrong name with what the compiler must say of it.
set(cases
  "WRONG_INSTANCE|no match for call to '(lesson::ListFamily<lesson::UnList>) (lesson::UrList)'"
  "WRONG_ROW|no matching function for call to 'lesson::NamedRows<lesson::StateRow>::row(lesson::LookRow)'"
  "ROW_NAME_ON_A_BARE_TABLE|cannot convert 'lesson::StateRow' to 'int'")
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 macro)
  list(GET case 1 expected)
  compile(status out -D${macro})
  if(status EQUAL 0)
    message(FATAL_ERROR "${macro}: a wrong name compiled")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${macro}: failed, but not on the wrong name (expected \"${expected}\"):\n${out}")
  endif()
  message(STATUS "${macro}: refused")
endforeach()
