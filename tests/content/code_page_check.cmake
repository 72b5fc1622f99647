# pack_tasks on a task text with a character outside Windows-1251 ("✓" in its condition), as the
# check of a text, as the storing of the embedded texts and as the packing of the task texts:
# each must fail and name the file, the line and the column.
get_filename_component(name ${TEXT} NAME)
get_filename_component(folder ${TEXT} DIRECTORY)
set(check --check ${TEXT})
set(store --texts ${folder} ${CMAKE_CURRENT_BINARY_DIR}/code_page_check ${name})
set(pack ${CMAKE_CURRENT_BINARY_DIR}/code_page_check.bin ${TEXT})
foreach(mode check store pack)
  execute_process(COMMAND ${TOOL} ${${mode}} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "pack_tasks ${${mode}} accepted ${name}")
  endif()
  if(NOT errors MATCHES "${name}:4:8: '✓' \\(U\\+2713\\) is not in the Windows-1251 code page")
    message(FATAL_ERROR "pack_tasks ${${mode}} did not name ${name}:4:8 and the character:\n${errors}")
  endif()
endforeach()
