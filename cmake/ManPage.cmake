# romdx_add_man_page(TARGET [SECTION n])
# The manual page of a command-line program, made at build time from its
# --help and --version (scripts/help-to-man.sh), so the two cannot disagree,
# and installed under share/man/man<n>. tests/man checks each such page.
# A cross build cannot run the program and Windows has no manual pages:
# there the call does nothing.
function(romdx_add_man_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SECTION" "")
  if(NOT arg_SECTION)
    set(arg_SECTION 1)
  endif()
  if(CMAKE_CROSSCOMPILING OR WIN32)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.${arg_SECTION})
  add_custom_command(OUTPUT ${page}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/help-to-man.sh $<TARGET_FILE:${target}> ${arg_SECTION} ${page}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/scripts/help-to-man.sh
    COMMENT "Manual page ${target}(${arg_SECTION})"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${arg_SECTION})
  set_property(GLOBAL APPEND PROPERTY ROMDX_MAN_PAGES "${target}|${arg_SECTION}|${page}")
endfunction()
