include(GoogleTest)

add_part(test_cases FROM tests USES GTest::gmock)
# The hostile replies are made of the keys that the sources read.
set_source_files_properties(tests/server/hostile_replies_test.cpp PROPERTIES COMPILE_DEFINITIONS
                            WB_SOURCES="${PROJECT_SOURCE_DIR}/src")
target_precompile_headers(test_cases PRIVATE ${precompiled_headers} <gmock/gmock.h> <gtest/gtest.h>)

add_program(tests tests/main.cpp test_cases driver session_server local_server game platform GTest::gmock)
gtest_discover_tests(tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

add_test(NAME layers COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_layers.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME events COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_events.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME frozen COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_frozen.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME content_tool COMMAND ${Python3_EXECUTABLE} -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tests/content)
