# Every target of ours builds warning-clean under the same flags.
function(mv_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror=return-type)
endfunction()

# mv_library(name SOURCES... [DEPS ...]) : a static library whose headers are included as "engine/core/X.h".
function(mv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  mv_target(${name})
endfunction()

# mv_test(name SOURCES... DEPS... [ENVIRONMENT VAR=value...]) : a GoogleTest executable registered
# with CTest; ENVIRONMENT is set for each of its tests.
function(mv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MV_CONTENT_DIR="${MV_CONTENT_DIR}" MV_TEST_DIR="${PROJECT_SOURCE_DIR}/tests"
                             MV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  mv_target(${name})
  # The environment comes through `env` as the tests' launcher: test discovery would split an
  # ENVIRONMENT property of more than one variable into bad properties.
  if(ARG_ENVIRONMENT)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
