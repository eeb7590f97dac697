# vindara_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABELS <label> [THREADED]
#                  [RESOURCE_LOCK <name>])
#
# Builds one GoogleTest program and registers its cases with ctest under one label (unit,
# integration or gui). THREADED marks a program whose cases exercise the engine's threads: the
# 'threaded-tests' target builds just those and threaded-tests.txt in the build folder lists
# them, for the ThreadSanitizer run. RESOURCE_LOCK keeps the cases from running beside other tests
# that take the same lock (a fixed port, say).
include(GoogleTest)
find_package(GTest REQUIRED)

# The test framework's headers are most of a small test's compile time: they are compiled once,
# into a precompiled header every test program shares. A shared header must be built as its users
# are, so all test code is position-independent alike (-fPIC, as the toolkit's code already asks).
add_library(vindara_test_pch STATIC ${PROJECT_SOURCE_DIR}/tests/support/PrecompiledTestHeaders.cpp)
target_link_libraries(vindara_test_pch PRIVATE GTest::gmock)
target_compile_options(vindara_test_pch PRIVATE -fPIC)
target_precompile_headers(vindara_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
# gcc reports the standard library's string copies through a precompiled header as if they were
# the test's own code, and its bounds warnings there are false alarms (the same lines compile
# clean without the header, and clang builds the tests with every warning on).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VINDARA_TEST_PCH_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

function(vindara_add_test)
  cmake_parse_arguments(T "THREADED" "NAME;RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  vindara_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vindara_test_support GTest::gmock)
  target_compile_options(${T_NAME} PRIVATE -fPIC ${VINDARA_TEST_PCH_WARNINGS})
  target_precompile_headers(${T_NAME} REUSE_FROM vindara_test_pch)
  if(T_THREADED)
    set_property(GLOBAL APPEND PROPERTY VINDARA_THREADED_TESTS ${T_NAME})
  endif()
  set(_lock "")
  if(T_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${_lock}
    DISCOVERY_TIMEOUT 60)
endfunction()
