# rubo_library(NAME DIR [DEPS ...]): a static library from every .cpp in DIR.
function(rubo_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE rubo_warnings)
endfunction()

# rubo_test(NAME DIR [DEPS ...]): a GoogleTest binary from every .cpp in DIR, registered
# with CTest test by test.
function(rubo_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A benchmark beside the tests (NAME_bench.cpp) is a program of its own (bench/).
  list(FILTER _srcs EXCLUDE REGEX "_bench\\.cpp$")
  add_executable(${name} ${_srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rubo_test_support GTest::gtest GTest::gmock rubo_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RUBO_SOURCE_DIR=${PROJECT_SOURCE_DIR}\;RUBO_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
