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

# kubrix_include_root(<folder> <variable>)
# Headers are included as "<folder>/<Header>.h". Each folder is reached
# through an include root of its own, a build folder holding one link to it,
# so a target sees only its own folder and those of the libraries it links:
# an include that skips the layers does not build.
function(kubrix_include_root folder variable)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# The include root of the folder whose CMakeLists.txt is being read.
function(kubrix_current_include_root variable)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  kubrix_include_root(${folder} root)
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# kubrix_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of the folder it is declared in.
function(kubrix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  kubrix_current_include_root(root)
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE ${KUBRIX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# kubrix_executable(<name> SOURCES ... LIBS ...)
# A program of the folder it is declared in, with the project's warnings.
function(kubrix_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KUBRIX_WARNINGS})
  kubrix_current_include_root(root)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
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
  kubrix_include_root(tests tests_root)
  target_include_directories(${name} PRIVATE ${tests_root})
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
