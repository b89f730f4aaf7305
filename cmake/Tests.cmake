include(GoogleTest)

add_part(test_cases FROM tests USES GTest::gmock)
target_precompile_headers(test_cases PRIVATE ${precompiled_headers} <gmock/gmock.h> <gtest/gtest.h>)

add_program(tests tests/main.cpp test_cases driver session_server local_server game platform GTest::gmock)
gtest_discover_tests(tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# Every script in tests/journeys is played from an empty home folder on both kinds of device, offline and against the
# local server. Each of those runs has a seed of its own.
file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.drive)
foreach(script ${journeys})
    get_filename_component(name ${script} NAME_WE)
    set(seed 0)
    foreach(device pc phone)
        math(EXPR seed "${seed} + 1")
        set(play drive --no-shots --device ${device})
        add_test(NAME journey.${name}.${device}.offline COMMAND ${play} --seed ${seed} ${script})
        add_test(NAME journey.${name}.${device}.online COMMAND ${play} --seed 1${seed} --server local ${script})
    endforeach()
endforeach()

add_test(NAME layers COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_layers.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME events COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/check_events.py ${PROJECT_SOURCE_DIR}/src)
add_test(NAME content_tool COMMAND ${Python3_EXECUTABLE} -B -m unittest discover -s ${PROJECT_SOURCE_DIR}/tests/content)
add_test(NAME local_server_programs COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/local_server/programs_test.py
    $<TARGET_FILE:local-server> $<TARGET_FILE:drive> $<TARGET_FILE:session-server>)

# Two learners, each a drive process with her own home, duel each other against the two servers as processes.
foreach(duel grammar memory_sequence tap_and_say conveyor three_gaps rematch_accepted_then_refused peer_killed_mid_duel
        friend_challenge_from_the_profile)
    add_test(NAME journey.duels.${duel} COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/journeys/duels/duels_test.py
        $<TARGET_FILE:local-server> $<TARGET_FILE:drive> $<TARGET_FILE:session-server> Duels.test_${duel})
    # They take minutes of real time each: start them first.
    set_tests_properties(journey.duels.${duel} PROPERTIES TIMEOUT 900 COST 1000)
endforeach()

# Three learners, each a drive process with her own home, live an alliance's life against one local server.
add_test(NAME journey.alliance COMMAND bash ${PROJECT_SOURCE_DIR}/tests/journeys/alliance/play.sh $<TARGET_FILE_DIR:drive>)
set_tests_properties(journey.alliance PROPERTIES TIMEOUT 900)

# Two friends, each a drive process with her own home, against one local server: a friend code, a visit, a chat, a
# report and its ban, and a second tablet that signs the first one out.
add_test(NAME journey.social COMMAND bash ${PROJECT_SOURCE_DIR}/tests/journeys/social/play.sh $<TARGET_FILE_DIR:drive>)
set_tests_properties(journey.social PROPERTIES TIMEOUT 900)

# A learner's month, a start of the game a day, offline and then against a local server of its own.
add_test(NAME journey.month COMMAND bash ${PROJECT_SOURCE_DIR}/tests/journeys/month/play.sh $<TARGET_FILE_DIR:drive> "" week)
set_tests_properties(journey.month PROPERTIES TIMEOUT 900 COST 500)

# A class of three on one shared tablet plays in its own towns, while their teacher follows them from the server's side.
add_test(NAME journey.class COMMAND bash ${PROJECT_SOURCE_DIR}/tests/journeys/class/play.sh $<TARGET_FILE_DIR:drive>)
set_tests_properties(journey.class PROPERTIES TIMEOUT 900)

# Every kind of inbox message, put in by the local-server program while a drive process plays the town.
add_test(NAME journey.inbox COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/journeys/social/inbox_test.py
    $<TARGET_FILE:local-server> $<TARGET_FILE:drive>)
set_tests_properties(journey.inbox PROPERTIES TIMEOUT 600)

# Two friends, each a drive process with her own home, against the two servers as processes: friends, a visit, an
# alliance and its mission, a chat, and a friend challenge to a duel of each of the five duel games.
add_test(NAME journey.friends COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/journeys/friends/friends_test.py
    $<TARGET_FILE:local-server> $<TARGET_FILE:drive> $<TARGET_FILE:session-server>)
# It keeps to real time through its duels: start it first.
set_tests_properties(journey.friends PROPERTIES TIMEOUT 1800 COST 2000)

# A parent and her child through the settings against one local server: the sound, the languages, a PIN, the chat
# locked, a teacher who follows her, the help, and the listening's leniency heard in a race.
add_test(NAME journey.settings COMMAND bash ${PROJECT_SOURCE_DIR}/tests/journeys/settings/play.sh $<TARGET_FILE_DIR:drive>)
set_tests_properties(journey.settings PROPERTIES TIMEOUT 600)
