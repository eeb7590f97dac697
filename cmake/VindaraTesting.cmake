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

function(vindara_add_test)
  cmake_parse_arguments(T "THREADED" "NAME;RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  vindara_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vindara_test_support GTest::gmock)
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
