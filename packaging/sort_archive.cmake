# Run by cpack after it has packed: the zip archive written again with its entries in sorted
# order (cpack adds them in the order the file system lists the staging folder, which differs
# between folders and machines). Same files, same times, same compression.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  # The staged files lie in the archive's one top-level folder.
  get_filename_component(top_folder "${CPACK_TEMPORARY_DIRECTORY}" NAME)
  get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${staging}"
       "${staging}/${top_folder}/*")
  list(SORT entries)
  list(JOIN entries "\n" listing)
  set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/sorted-entries.txt")
  file(WRITE "${list_file}" "${listing}\n")
  file(REMOVE "${package}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip
                          "--files-from=${list_file}"
                  WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
