# Helpers shared by every subsystem's CMakeLists.

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-psabi)
  if(QV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qv_extra_target(<target>...)
# Tests, benchmarks and tools stay out of the default build, so a first build compiles only
# the two programs and their data; the target qv_everything builds them (make test does).
function(qv_extra_target)
  foreach(_target IN LISTS ARGN)
    set_target_properties(${_target} PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(qv_everything ${_target})
  endforeach()
endfunction()

# qv_extra_targets_of(<folder>): every target the folder's CMakeLists defines.
function(qv_extra_targets_of folder)
  get_property(_targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  qv_extra_target(${_targets})
endfunction()

# qv_core_library(<name> [DEPS <targets>...])
# A static library from every .cpp in the current source folder (globbed, so adding a
# file needs no edit here). Core libraries link no Qt.
function(qv_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    qv_warnings(${name})
    qv_batch_build(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qv_test_suite(<subsystem> [BATCH] DEPS <targets>...)
# One test program per subsystem from every .cpp in tests/<subsystem>/. BATCH compiles its
# files a batch at a time like the libraries (qv_batch_build): for suites whose files keep
# their local names apart.
function(qv_test_suite subsystem)
  cmake_parse_arguments(ARG "BATCH" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  set(_name qv_${subsystem}_tests)
  add_executable(${_name} ${_sources})
  target_link_libraries(${_name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${_name} PRIVATE
    QV_SHARED_DIR="${QV_SHARED_DIR}"
    QV_DATA_DIR="${QV_DATA_OUTPUT_DIR}"
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  qv_warnings(${_name})
  if(ARG_BATCH)
    qv_batch_build(${_name})
  endif()
  add_dependencies(${_name} qv_data)
  gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${subsystem})
endfunction()

# qv_batch_build(<target>...)
# The libraries of both programs compile their sources a batch at a time when QV_UNITY_BUILD
# is on: most of a file's compile time goes to the headers and templates it shares with its
# neighbours. Names local to a file (anonymous namespaces) must therefore differ between
# the files of one library.
function(qv_batch_build)
  foreach(_target IN LISTS ARGN)
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ${QV_UNITY_BUILD}
      UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
  endforeach()
endfunction()
