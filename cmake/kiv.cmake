# Helpers shared by every folder's CMakeLists.txt.

# kiv_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest program registered with CTest. Tests run from the repository root so
# that they find assets/ and tests/fixtures/ by relative path.
function(kiv_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_environment.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KIV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# kiv_bench(<name> SOURCES <files...> LIBS <targets...>)
function(kiv_bench name)
  if(NOT KIV_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# kiv_fuzz(<name> SOURCES <files...> LIBS <targets...> SEEDS <script.py or files...>)
# Targets land in <build>/fuzz-bin. SEEDS names what makes the seed corpus: a Python
# script that writes seeds into the folder it is given, or seed files (globs allowed,
# relative to the repository root); scripts/fuzz reads them from <name>.seeds there.
function(kiv_fuzz name)
  if(NOT KIV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-bin)
  string(REPLACE ";" "\n" seeds "${F_SEEDS}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz-bin/${name}.seeds "${seeds}\n")
endfunction()

# Adds every CMakeLists.txt found one level below the calling folder.
function(kiv_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Adds every folder below the calling one that holds a CMakeLists.txt, at any depth
# (tests/, bench/ and fuzz/ mirror the source tree). Those files do not add children.
function(kiv_add_all_below)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
