add_part(test_cases FROM tests USES GTest::gmock local_server_libraries)
# The hostile replies are made of the keys that the sources read.
set_source_files_properties(tests/server/hostile_replies_test.cpp PROPERTIES COMPILE_DEFINITIONS
                            WB_SOURCES="${PROJECT_SOURCE_DIR}/src")
# The speech networks' tests hold them against recordings and references kept beside the tests, and the local
# server's tests send it one of the recordings.
set_source_files_properties(tests/platform/speech/letter_model_test.cpp
                            tests/platform/speech/transcribing_model_test.cpp
                            tests/local_server/hostile_learner_test.cpp
                            tests/local_server/loopback_server_test.cpp PROPERTIES COMPILE_DEFINITIONS
                            WB_TESTS="${PROJECT_SOURCE_DIR}/tests")
target_precompile_headers(test_cases PRIVATE ${precompiled_headers} <gmock/gmock.h> <gtest/gtest.h>)

add_program(tests tests/main.cpp test_cases driver session_server local_server game platform GTest::gmock)
# ctest lists the suites of the program as it has been built, each a test of its own.
set(suites_of_tests ${CMAKE_CURRENT_BINARY_DIR}/suites_of_tests.cmake)
file(GENERATE OUTPUT ${suites_of_tests} CONTENT
     "set(TESTS \"$<TARGET_FILE:tests>\")\ninclude(\"${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites_of_tests})

add_test(NAME layers COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_layers.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME events COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_events.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME frozen COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_frozen.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME requests COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_requests.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME content_tool COMMAND ${Python3_EXECUTABLE} -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tests/content)
