# Removes the files that the last `cmake --install` of this build wrote (its install_manifest.txt), then
# the folders of ours that are left empty; run as
#   cmake -DMANIFEST=<build>/install_manifest.txt -P cmake/uninstall.cmake
# (the `uninstall` target does). Folders that other software uses too (share/icons/..., share/man/...) are
# never removed, even when empty.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: ${MANIFEST} is missing; nothing was installed from this build (or its "
                      "manifest was deleted)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(failed 0)
set(our_folders)
foreach(file IN LISTS installed)
  if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
    message(STATUS "uninstall: already gone: ${file}")
    continue()
  endif()
  file(REMOVE "${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(WARNING "uninstall: cannot remove ${file}")
    math(EXPR failed "${failed} + 1")
  else()
    message(STATUS "uninstall: removed ${file}")
  endif()
  # share/landmarks, share/doc/landmarks and share/doc/landmarks/docs are ours alone.
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder MATCHES "/(share/landmarks|share/doc/landmarks)(/.*)?$")
    list(APPEND our_folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES our_folders)
list(SORT our_folders ORDER DESCENDING)  # the deepest first
foreach(folder IN LISTS our_folders)
  file(GLOB left "${folder}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
if(failed GREATER 0)
  message(FATAL_ERROR "uninstall: ${failed} file(s) could not be removed (try it as the user who installed them)")
endif()
