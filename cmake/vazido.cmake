# vazido_library(<target> [DIR <folder>] [DEPS <targets...>])
#
# One static library per module folder. Sources are collected from the folder
# (recursively), so adding a file to a module needs no change here.
function(vazido_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A folder without sources yet: a library that only passes its
    # dependencies on, so that others may already name it.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vazido_test(<target> DIR <folder> DEPS <targets...> [GUI])
#
# One GoogleTest executable per layer; every test case becomes its own CTest
# test so that ctest -j runs them side by side.
function(vazido_test target)
  cmake_parse_arguments(ARG "GUI" "DIR" "DEPS;HEADERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  # HEADERS: fixture headers of another test folder with classes to moc
  add_executable(${target} ${sources} ${ARG_HEADERS})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE vazido_testsupport_gui ${ARG_DEPS})
  else()
    target_link_libraries(${target} PRIVATE vazido_testsupport ${ARG_DEPS})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Europe/Berlin"
               TIMEOUT 600)
endfunction()
