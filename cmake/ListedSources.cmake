# Every folder names its sources one per line, so that a review sees what the build takes and
# a merge of two added files is clean. A list can forget a file that was added on disk: the
# configure then stops and names it, instead of leaving the file silently out of the build.
# The glob below only guards the list (CONFIGURE_DEPENDS makes the build re-check it when a
# file appears); it never decides what is built.
function(lesson_require_listed pattern)
  file(GLOB on_disk CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  set(listed)
  foreach(file ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND listed ${file})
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
