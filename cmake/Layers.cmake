# A layer is a folder of the same name compiled into one static library.
# Sources are globbed so that adding a file needs no edit here.
function(bibbles_add_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    # An empty layer still exists as a target, so that others can name it.
    set(stub ${CMAKE_BINARY_DIR}/layer_${name}_empty.cpp)
    file(WRITE ${stub} "// layer ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Every test runs with HOME and the XDG folders inside the build tree, so that no test can
# read or overwrite the saved game and settings of whoever runs `make test`. The folder is
# emptied at every configure. The test programs go further and give themselves a home of
# their own at their start, however they are started (tests/support/TestMain.cpp).
set(BIBBLES_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(REMOVE_RECURSE ${BIBBLES_TEST_HOME})
file(MAKE_DIRECTORY ${BIBBLES_TEST_HOME})
set(BIBBLES_TEST_ENVIRONMENT
  "HOME=${BIBBLES_TEST_HOME}"
  "XDG_DATA_HOME=${BIBBLES_TEST_HOME}/.local/share"
  "XDG_CONFIG_HOME=${BIBBLES_TEST_HOME}/.config"
  "XDG_CACHE_HOME=${BIBBLES_TEST_HOME}/.cache"
  "XDG_STATE_HOME=${BIBBLES_TEST_HOME}/.local/state"
  "BIBBLES_TEST_HOME=${BIBBLES_TEST_HOME}"
  "BIBBLES_ASSETS=${CMAKE_SOURCE_DIR}/assets")

# Gives every test added so far in the calling folder's CMakeLists the environment above.
# Call it at the end of each CMakeLists that uses add_test.
function(bibbles_apply_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${BIBBLES_TEST_ENVIRONMENT})
  endforeach()
endfunction()

# Every folder under tests/ that holds .cpp files directly becomes one test program,
# named after its path (tests/engine/core -> test_engine_core).
function(bibbles_add_test_folders)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  set(folders "")
  foreach(src ${test_sources})
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(dir ${folders})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    if(rel STREQUAL "" OR rel MATCHES "^(support|fuzz)")
      continue()
    endif()
    string(REPLACE "/" "_" target_name "test_${rel}")
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    string(REGEX MATCH "^[^/]+" folder ${rel})
    set(layer ${folder})
    add_executable(${target_name} ${sources})
    if(layer STREQUAL "app")
      set(layer app_lib)
    elseif(layer STREQUAL "tools")
      set(layer game)
    endif()
        # test_support holds the programs' main (tests/support/TestMain.cpp).
    target_link_libraries(${target_name} PRIVATE test_support ${layer} GTest::gmock GTest::gtest)
    if(folder STREQUAL "tools" OR folder STREQUAL "app")
      target_link_libraries(${target_name} PRIVATE devserver_lib contact_sheet_lib)
    endif()
    # gtest_discover_tests cannot hand a list on as a property, so the programs are started
    # (for discovery and for every test) through `cmake -E env` with the environment.
    set_target_properties(${target_name} PROPERTIES
      CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${BIBBLES_TEST_ENVIRONMENT}")
    # The app tests start the game itself, some of them many times over the whole-game
    # session: on a loaded machine they may take longer than the suite's default limit.
    set(time_limit)
    if(folder STREQUAL "app")
      set(time_limit TIMEOUT 900)
    endif()
    gtest_discover_tests(${target_name}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "BIBBLES_ASSETS=${CMAKE_SOURCE_DIR}/assets" ${time_limit})
  endforeach()
endfunction()
