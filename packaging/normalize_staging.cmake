# Run by cpack after the files are staged and before they are packed: the checksum list, and
# every staged file and folder dated with the release, so that the archive does not depend on
# when or where it was built.
set(staging ${CPACK_TEMPORARY_DIRECTORY})
if(CPACK_VARNOK_CHECKSUM_FILES)
  set(sums "")
  foreach(name IN LISTS CPACK_VARNOK_CHECKSUM_FILES)
    file(SHA256 "${staging}/${name}" hash)
    # The format of sha256sum: hash, two spaces, name.
    string(APPEND sums "${hash}  ${name}\n")
  endforeach()
  file(WRITE "${staging}/SHA256SUMS" "${sums}")
endif()
execute_process(COMMAND find "${staging}" -exec touch -h -d "@${CPACK_VARNOK_RELEASE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
