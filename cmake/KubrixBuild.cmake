# Shared build settings and helpers for Kubrix targets.

set(KUBRIX_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(KUBRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a program with AddressSanitizer.
if(KUBRIX_TSAN)
  if(KUBRIX_SANITIZE)
    message(FATAL_ERROR "KUBRIX_TSAN and KUBRIX_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# kubrix_version: the version of project(), as the string KUBRIX_VERSION, for
# every program that shows it (the title screen, --version).
add_library(kubrix_version INTERFACE)
target_compile_definitions(kubrix_version INTERFACE KUBRIX_VERSION="${PROJECT_VERSION}")

# kubrix_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included as "<folder>/<Header>.h" from
# the source root.
function(kubrix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KUBRIX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# kubrix_test(<name> SOURCES ... LIBS ... [TIMEOUT seconds] [PROPERTIES ...])
# A GoogleTest program registered with CTest. Tests run with SDL's dummy
# video and audio drivers and a private HOME, so they never touch a real
# display, sound card or the user's settings. The program sets that
# environment itself (tests/TestEnvironment.cpp): a list of variables in the
# ENVIRONMENT property does not survive gtest_discover_tests, which splits
# it into separate property names.
function(kubrix_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_options(${name} PRIVATE ${KUBRIX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Qt6::Core)
  target_compile_definitions(${name} PRIVATE
    KUBRIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KUBRIX_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    KUBRIX_TEST_HOME="${CMAKE_CURRENT_BINARY_DIR}/${name}.home")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
endfunction()
