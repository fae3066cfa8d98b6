# romdx_add_man_page(TARGET [SECTION n] [EXTRA file.man.in])
# The manual page of a command-line program, made at build time from its
# --help and --version (scripts/help-to-man.sh), so the two cannot disagree,
# and installed under share/man/man<n>. tests/man checks each such page.
# EXTRA is roff the help has no place for (EXAMPLES, SEE ALSO), appended;
# @ROMDX_DOCDIR@ and @ROMDX_DATADIR@ in it become the installed documents'
# and data's directories.
# A cross build cannot run the program and Windows has no manual pages:
# there the call does nothing.
function(romdx_add_man_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SECTION;EXTRA" "")
  if(NOT arg_SECTION)
    set(arg_SECTION 1)
  endif()
  if(CMAKE_CROSSCOMPILING OR WIN32)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.${arg_SECTION})
  set(extra "")
  if(arg_EXTRA)
    set(ROMDX_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR})
    set(ROMDX_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/RoMDX30Writer)
    set(extra ${CMAKE_CURRENT_BINARY_DIR}/${target}.${arg_SECTION}.extra)
    configure_file(${arg_EXTRA} ${extra} @ONLY)
  endif()
  add_custom_command(OUTPUT ${page}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/help-to-man.sh $<TARGET_FILE:${target}> ${arg_SECTION} ${page} ${extra}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/scripts/help-to-man.sh ${extra}
    COMMENT "Manual page ${target}(${arg_SECTION})"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${arg_SECTION})
  set_property(GLOBAL APPEND PROPERTY ROMDX_MAN_PAGES "${target}|${arg_SECTION}|${page}|${extra}")
endfunction()
