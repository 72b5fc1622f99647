# Every folder names its sources one per line, so that a review sees what the build takes and
# a merge of two added files is clean. A list can forget a file that was added on disk: the
# configure then stops and names it, instead of leaving the file silently out of the build.
# The glob below only guards the list (CONFIGURE_DEPENDS makes the build re-check it when a
# file appears); it never decides what is built.
# Platform calls live in X_posix.cpp and X_windows.cpp beside one X.h; a list names
# X_${LESSON_PLATFORM}.cpp, which counts for both twins.
if(WIN32)
  set(LESSON_PLATFORM windows)
else()
  set(LESSON_PLATFORM posix)
endif()
function(lesson_require_listed pattern)
  file(GLOB on_disk CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  set(listed)
  foreach(file ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND listed ${file})
    foreach(platform posix windows)
      string(REGEX REPLACE "_${LESSON_PLATFORM}\\.cpp$" "_${platform}.cpp" twin ${file})
      list(APPEND listed ${twin})
    endforeach()
  endforeach()
  set(forgotten)
  foreach(file ${on_disk})
    if(NOT file IN_LIST listed)
      file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${file})
      list(APPEND forgotten ${file})
    endif()
  endforeach()
  if(forgotten)
    file(RELATIVE_PATH list_file ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
    list(JOIN forgotten "\n  " forgotten)
    message(FATAL_ERROR "Not in the source list of ${list_file}:\n  ${forgotten}\n"
                        "Add each file to that list (or delete it).")
  endif()
endfunction()
