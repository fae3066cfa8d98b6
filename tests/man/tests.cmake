# Each manual page made by romdx_add_man_page agrees with its program's --help.
get_property(pages GLOBAL PROPERTY ROMDX_MAN_PAGES)
foreach(entry ${pages})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 target)
  list(GET entry 1 section)
  list(GET entry 2 page)
  list(GET entry 3 extra)
  add_test(NAME ManPage.${target}.AgreesWithHelp
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/man/check-man-page.sh $<TARGET_FILE:${target}> ${section} ${page} ${PROJECT_SOURCE_DIR} ${extra})
endforeach()
