# The journeys play whole learners through the programs, so every build has them. Each runs once: a journey marked
# SANITIZED in the builds under the sanitizers, every other one in the builds without them, such as build/release,
# where minutes of play take seconds and the unit tests under the sanitizers have already been through the same code.
# A REAL_TIME journey keeps to the wall clock, as duels do, and waits far more than it works: it takes none of the
# cores that ./check shares out (the resource "cores"), so that all of them start at once, first, beside the rest.
#
#     add_journey(TEST_NAME [SANITIZED] [REAL_TIME] [TIMEOUT SECONDS] COMMAND ...)
#
# Each has the label "journey", and one that keeps to the wall clock "real_time" too (ctest -L real_time).
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(sanitized_build TRUE)
else()
    set(sanitized_build FALSE)
endif()

function(add_journey name)
    cmake_parse_arguments(PARSE_ARGV 1 journey "SANITIZED;REAL_TIME" "TIMEOUT" "COMMAND")
    # Both are TRUE or FALSE.
    if(NOT journey_SANITIZED STREQUAL sanitized_build)
        return()
    endif()
    if(NOT journey_TIMEOUT)
        set(journey_TIMEOUT 600)
    endif()
    add_test(NAME ${name} COMMAND ${journey_COMMAND})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${journey_TIMEOUT} LABELS journey)
    if(journey_REAL_TIME)
        set_property(TEST ${name} APPEND PROPERTY LABELS real_time)
        set_tests_properties(${name} PROPERTIES COST 1000000)
    else()
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS cores:1)
    endif()
endfunction()

set(journeys ${PROJECT_SOURCE_DIR}/tests/journeys)
set(servers $<TARGET_FILE:local-server> $<TARGET_FILE:drive> $<TARGET_FILE:session-server>)

# Every script in tests/journeys is played from an empty home folder on both kinds of device, offline and against the
# local server. Each of those runs has a seed of its own. The first plays under the sanitizers.
file(GLOB scripts CONFIGURE_DEPENDS ${journeys}/*.drive)
foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    set(play $<TARGET_FILE:drive> --no-shots)
    add_journey(journey.${name}.pc.offline SANITIZED COMMAND ${play} --device pc --seed 1 ${script})
    add_journey(journey.${name}.pc.online COMMAND ${play} --device pc --seed 11 --server local ${script})
    add_journey(journey.${name}.phone.offline COMMAND ${play} --device phone --seed 2 ${script})
    add_journey(journey.${name}.phone.online COMMAND ${play} --device phone --seed 12 --server local ${script})
endforeach()

# Two learners, each a drive process with her own home, duel each other against the two servers as processes.
foreach(duel grammar memory_sequence tap_and_say conveyor three_gaps rematch_accepted_then_refused peer_killed_mid_duel
        friend_challenge_from_the_profile)
    add_journey(journey.duels.${duel} REAL_TIME TIMEOUT 900
        COMMAND ${Python3_EXECUTABLE} -B ${journeys}/duels/duels_test.py ${servers} Duels.test_${duel})
endforeach()

# Two friends, each a drive process with her own home, against the two servers as processes: friends, a visit, an
# alliance and its mission, a chat, and a friend challenge to a duel of each of the five duel games.
add_journey(journey.friends REAL_TIME TIMEOUT 1800
    COMMAND ${Python3_EXECUTABLE} -B ${journeys}/friends/friends_test.py ${servers})

# Two learners, each a drive process with her own home, while the servers go away for 45 s and come back: the session
# server during a search and during an accepted challenge, the local server during a message in the alliance's chat
# and a donation; then they duel.
add_journey(journey.outages REAL_TIME TIMEOUT 900
    COMMAND ${Python3_EXECUTABLE} -B ${journeys}/outages/outages_test.py ${servers})

# Three learners, each a drive process with her own home, live an alliance's life against one local server.
add_journey(journey.alliance TIMEOUT 900 COMMAND bash ${journeys}/alliance/play.sh $<TARGET_FILE_DIR:drive>)

# Two friends, each a drive process with her own home, against one local server: a friend code, a visit, a chat, a
# report and its ban, and a second tablet that signs the first one out.
add_journey(journey.social TIMEOUT 900 COMMAND bash ${journeys}/social/play.sh $<TARGET_FILE_DIR:drive>)

# Three learners name themselves in Devanagari, Hebrew, Arabic, Chinese and emoji, each a drive process with her own
# home, against one local server, and find their names whole in the top bar, the profile, the lists and searches of
# friends, an alliance and a game.
add_journey(journey.names COMMAND ${Python3_EXECUTABLE} -B ${journeys}/social/names.py $<TARGET_FILE_DIR:drive>)

# A learner's month, a start of the game a day, offline and then against a local server of its own: a week of it, and
# two days online.
add_journey(journey.month TIMEOUT 900 COMMAND bash ${journeys}/month/play.sh $<TARGET_FILE_DIR:drive> "" week)

# A class of three on one shared tablet plays in its own towns, while their teacher follows them from the server's side.
add_journey(journey.class TIMEOUT 900 COMMAND bash ${journeys}/class/play.sh $<TARGET_FILE_DIR:drive>)

# Every kind of inbox message, put in by the local-server program while a drive process plays the town.
add_journey(journey.inbox COMMAND ${Python3_EXECUTABLE} -B ${journeys}/social/inbox_test.py $<TARGET_FILE:local-server>
    $<TARGET_FILE:drive>)

# A parent and her child through the settings against one local server: the sound, the languages, a PIN, the chat
# locked, a teacher who follows her, the help, and the listening's leniency heard in a race.
add_journey(journey.settings COMMAND bash ${journeys}/settings/play.sh $<TARGET_FILE_DIR:drive>)

# The local server's and the session server's programs as processes, with drive processes against them.
add_journey(local_server_programs COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/local_server/programs_test.py
    ${servers})

# The game in a real window under Xvfb, clicked with xdotool, must write its save and end cleanly.
add_journey(journey.real_window REAL_TIME COMMAND xvfb-run --auto-servernum "--server-args=-screen 0 1280x720x24"
    bash ${journeys}/real_window.sh $<TARGET_FILE:wordborough>)
