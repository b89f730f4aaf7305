include(GoogleTest)

add_part(test_cases FROM tests USES GTest::gmock)
target_precompile_headers(test_cases PRIVATE ${precompiled_headers} <gmock/gmock.h> <gtest/gtest.h>)

add_program(tests tests/main.cpp test_cases driver local_server game platform GTest::gmock)
gtest_discover_tests(tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# Every script in tests/journeys is played offline from an empty home folder.
file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.drive)
foreach(script ${journeys})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME journey.${name} COMMAND drive --no-shots ${script})
endforeach()

add_test(NAME layers COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_layers.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME content_tool COMMAND ${Python3_EXECUTABLE} -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tests/content)
add_test(NAME local_server_programs COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/local_server/programs_test.py
    $<TARGET_FILE:local-server> $<TARGET_FILE:drive>)
