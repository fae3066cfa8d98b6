# Fuzz targets. Each is built as a replay program that runs its seed corpus
# once (a test of the ordinary suite, under the sanitizers too), and, with
# ROMDX_BUILD_FUZZ (clang), as a libFuzzer program: scripts/fuzz.sh.
option(ROMDX_BUILD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
find_package(LibXml2 REQUIRED)

set(ROMDX_FUZZ_SUPPORT
  ${CMAKE_CURRENT_SOURCE_DIR}/support/ModelGenerator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reliability/LibXml.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reliability/ReadBackJudge.cpp)
add_library(romdx_fuzz_support STATIC ${ROMDX_FUZZ_SUPPORT})
target_include_directories(romdx_fuzz_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(romdx_fuzz_support PUBLIC RoMDX30WriterStatic LibXml2::LibXml2)

foreach(target write_model)
  string(REPLACE "_" ";" words ${target})
  set(stem "")
  foreach(word ${words})
    string(SUBSTRING ${word} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${word} 1 -1 rest)
    string(APPEND stem ${first}${rest})
  endforeach()
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/Fuzz${stem}.cpp)

  add_executable(fuzz_${target}_replay ${source} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_link_libraries(fuzz_${target}_replay PRIVATE romdx_fuzz_support)
  add_test(NAME Fuzz.${stem}.SeedCorpus
    COMMAND fuzz_${target}_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${target})

  if(ROMDX_BUILD_FUZZ)
    add_executable(fuzz_${target} ${source})
    target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${target} PRIVATE romdx_fuzz_support)
  endif()
endforeach()
