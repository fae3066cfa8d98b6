# Writes the pages' style sheet and script into a header as C++ raw strings:
# cmake -DOUT=PageAssets.h -DCSS=page.css -DJS=page.js -P Embed.cmake
# The pages name the script by its hash, which the program computes from
# these very bytes, so the header may be remade on any platform.
file(READ ${CSS} css)
file(READ ${JS} js)
foreach(text css js)
  if("${${text}}" MATCHES "\\)PAGE\"")
    message(FATAL_ERROR "${text} holds the raw string's end )PAGE\"")
  endif()
endforeach()
# Inline, either would end its element early.
if(js MATCHES "</[sS][cC][rR][iI][pP][tT]" OR css MATCHES "</[sS][tT][yY][lL][eE]")
  message(FATAL_ERROR "the page's script or style sheet holds its own end tag")
endif()
string(CONCAT header "// Made from tools/mdx40/page/ by Embed.cmake; do not edit.\n#pragma once\n\nnamespace NMdx40Tool {\n\n"
  "inline constexpr char kPageStyle[] = R\"PAGE(${css})PAGE\";\n\n"
  "inline constexpr char kPageScript[] = R\"PAGE(${js})PAGE\";\n\n} // namespace NMdx40Tool\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL header)
  file(WRITE ${OUT} "${header}")
endif()
