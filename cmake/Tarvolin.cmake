# Helpers shared by every folder's CMakeLists.txt.

# tarvolin_add_subdirs(parent a b c): add parent/a, parent/b ... that have a CMakeLists.txt, in order.
function(tarvolin_add_subdirs parent)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${d}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${parent}/${d} ${CMAKE_BINARY_DIR}/${parent}/${d})
    endif()
  endforeach()
endfunction()

# tarvolin_test(NAME name LABEL unit|db|gui [LOCK resource] SOURCES ... LIBS ...)
# A GoogleTest program whose cases ctest discovers. gui tests get the offscreen main of tests/support,
# db tests the sandbox helpers; every test runs with its own temporary XDG runtime folder. Each program
# records its process time for scripts/test.sh (tests/support/TestTimes.cpp).
function(tarvolin_test)
  cmake_parse_arguments(T "" "NAME;LABEL;LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(TARGET testtimes_${T_LABEL})
    target_link_libraries(${T_NAME} PRIVATE testtimes_${T_LABEL})
  endif()
  if(T_LABEL STREQUAL "gui")
    target_link_libraries(${T_NAME} PRIVATE testsupport_gui ${T_LIBS})
  elseif(T_LABEL STREQUAL "db")
    target_link_libraries(${T_NAME} PRIVATE testsupport_db GTest::gtest_main ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main ${T_LIBS})
  endif()
  # LOCK names a machine-wide resource the tests share (they then never run at the same time)
  if(T_LOCK)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_LABEL} TIMEOUT 300 RESOURCE_LOCK ${T_LOCK})
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
  endif()
endfunction()
