# Runs inside `cpack -G DEB` between staging the installed files and building the package, to
# give the programs the place and the form that Debian expects:
# - Debian keeps the programs of a package in the games section in /usr/games (lintian rejects
#   a games package with programs in /usr/bin), while a plain `cmake --install` puts them in
#   bin/ like any other program; so the package moves them here, and only here;
# - CPack's strip keeps the compiler's .comment and .note sections, which Debian's own
#   packaging tools remove; the programs lose them here.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs LIST_DIRECTORIES false "${stage}/bin/*")
if(NOT programs)
  return()
endif()
file(MAKE_DIRECTORY "${stage}/games")
foreach(program ${programs})
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${stage}/games/${name}")
  if(CPACK_PINARKI_STRIP)
    execute_process(COMMAND "${CPACK_PINARKI_STRIP}" --remove-section=.comment
                            --remove-section=.note "${stage}/games/${name}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot strip ${name}")
    endif()
  endif()
endforeach()
file(GLOB left "${stage}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/bin")
endif()
