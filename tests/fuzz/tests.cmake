# Fuzz targets. Each is built as a replay program that runs its seed corpus
# once (a test of the ordinary suite, under the sanitizers too), and, with
# ROMDX_BUILD_FUZZ (clang), as a libFuzzer program: scripts/fuzz.sh.
option(ROMDX_BUILD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
find_package(LibXml2 REQUIRED)

add_library(romdx_fuzz_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/ModelGenerator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reliability/LibXml.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reliability/ReadBackJudge.cpp)
target_include_directories(romdx_fuzz_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(romdx_fuzz_support PUBLIC RoMDX30WriterStatic LibXml2::LibXml2)

# target name : source stem
set(ROMDX_FUZZ_TARGETS write_model:WriteModel)
# The reader's targets, once the model library has a reader.
if(EXISTS ${PROJECT_SOURCE_DIR}/platform/RoMDX40Model/include/RoMDX40Model/VMdxReader.h)
  list(APPEND ROMDX_FUZZ_TARGETS read_model:ReadModel read_write:ReadWrite)
endif()

# scripts/fuzz.sh reads which targets this tree builds.
set(ROMDX_FUZZ_TARGET_NAMES)
foreach(entry ${ROMDX_FUZZ_TARGETS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 target)
  list(GET parts 1 stem)
  list(APPEND ROMDX_FUZZ_TARGET_NAMES ${target})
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
string(REPLACE ";" "\n" ROMDX_FUZZ_TARGET_LINES "${ROMDX_FUZZ_TARGET_NAMES}")
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${ROMDX_FUZZ_TARGET_LINES}\n")
