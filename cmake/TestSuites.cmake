# Read by ctest, not by cmake: names each suite of the unit tests as a test of its own, run as one process.
#
# A process of the sanitized tests spends more than half a second starting and ending, more than many a test takes,
# so the tests of a suite share one. Each suite still has a process of its own, so that what one leaves behind cannot
# reach another, and ctest's names and -R pick suites: `ctest -R Taxes`. gtest's own output names the test that failed.
# Run from the build folder, with TESTS the program.
execute_process(COMMAND "${TESTS}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    add_test(unit_tests_unlisted "${TESTS}" --gtest_list_tests)
    return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line is the only one that starts with no space: "Suite." or "Prefix/Suite.  # TypeParam = ...".
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${TESTS}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES TIMEOUT 1500 LABELS unit)
    endif()
endforeach()
