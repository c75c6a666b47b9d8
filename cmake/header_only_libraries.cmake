# CLI11 and nlohmann/json, the header-only libraries of the console companion, as Debian installs
# them in /usr/include. The cross build must not see the rest of /usr/include (the Linux C
# library's headers would stand in for mingw-w64's), so both builds reach the two through a
# folder of links in the build tree that holds nothing else.
set(varnok_header_only_dir ${CMAKE_BINARY_DIR}/header_only)
foreach(header_dir CLI nlohmann)
  find_path(varnok_${header_dir}_parent NAMES ${header_dir} PATHS /usr/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT varnok_${header_dir}_parent)
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: run scripts/setup.sh "
                        "(Debian packages libcli11-dev and nlohmann-json3-dev)")
  endif()
  file(MAKE_DIRECTORY ${varnok_header_only_dir})
  file(CREATE_LINK ${varnok_${header_dir}_parent}/${header_dir}
       ${varnok_header_only_dir}/${header_dir} SYMBOLIC)
endforeach()
add_library(varnok_header_only INTERFACE)
target_include_directories(varnok_header_only SYSTEM INTERFACE ${varnok_header_only_dir})
# CLI11 checks paths with std::filesystem where the library has it. We check no paths, and
# libstdc++'s filesystem imports functions Windows 95 and NT 4.0 do not have (CreateHardLinkW,
# GetFileSizeEx, _wstat64): every file that includes CLI11 gets it without.
target_compile_definitions(varnok_header_only INTERFACE CLI11_HAS_FILESYSTEM=0)
