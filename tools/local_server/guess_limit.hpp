#pragma once

#include "local_server/feature.hpp"

#include <cstdint>
#include <string>

namespace wb::local {

/// How the server slows down guesses at one kind of secret (a seat's password, a number's one-time code, a class
/// code). The count lives in the store and belongs to what is guessed at and the computer the guesses come from, so
/// that no fresh code, account or connection starts it again, and a classmate who goes on guessing from her own
/// computer slows only herself: the owner, at hers, is never kept waiting by it. A few wrong guesses cost nothing;
/// after them, each wrong guess makes the next try from that computer, right or wrong, wait a step longer, measured
/// from the last wrong one. A try inside the wait is refused as a wrong one would be and is not weighed, so it tells
/// nothing; once the wait has passed, the right secret is always taken. So an owner who shares the computer a
/// classmate guessed from waits seconds, while the guesser's waits add up to years.
struct GuessLimit {
    const char* secret = "";                 ///< Names the count, as "school seat".
    int free = 5;                            ///< Wrong guesses that cost no wait.
    std::int64_t step = 1;                   ///< Seconds that each wrong guess after those adds to the wait.
    std::int64_t longest_wait = 2 * 60 * 60; ///< Seconds.
    /// Seconds without a wrong guess after which the count is forgotten; the right secret forgets it at once.
    std::int64_t forgotten_after = 365 * 24 * 60 * 60;
};

/// Seconds that the next try waits after `wrong` wrong guesses, from the last of them.
std::int64_t wait_after(const GuessLimit& limit, std::int64_t wrong);

/// Whether a guess at the subject's secret from the caller's computer may be weighed now.
bool may_guess(Call& call, const GuessLimit& limit, const std::string& subject);

/// Counts a wrong guess at the subject's secret from the caller's computer.
void count_wrong_guess(Call& call, const GuessLimit& limit, const std::string& subject);

/// Forgets the wrong guesses at the subject's secret from the caller's computer, once it has been given right there.
void forget_wrong_guesses(Call& call, const GuessLimit& limit, const std::string& subject);

/// A number's one-time code has four digits. A new code does not start its number's count again. After a classmate's
/// ten wrong codes her owner waits five seconds; ten thousand take a guesser more than a year.
inline constexpr GuessLimit phone_codes{.secret = "phone code", .free = 5, .step = 1, .longest_wait = 2 * 60 * 60};

/// A seat's password may be four digits too: a learner who mistypes it a few times waits nothing, and after a
/// classmate's guesses a few seconds; every four-digit password would take more than a year to try.
inline constexpr GuessLimit seat_passwords{.secret = "school seat", .free = 5, .step = 1, .longest_wait = 2 * 60 * 60};

/// A guesser aims at any class at all, so the wrong class codes of a computer count together whatever class they
/// name, and a right code forgets none of them: it would tell the guesser nothing she could not try. Eight letters of
/// 26 are too many to try even at one every ten seconds, so a class that mistypes its code never waits longer; a
/// quiet day forgets the count.
inline constexpr GuessLimit class_codes{
    .secret = "class code", .free = 20, .step = 1, .longest_wait = 10, .forgotten_after = 24 * 60 * 60};

/// How many of one kind of thing (one-time codes, accounts) the server makes for one subject (a caller, a number)
/// within a sliding window.
struct IssueLimit {
    const char* what = ""; ///< Names the count, as "account by caller".
    int most = 60;
    std::int64_t window = 60 * 60; ///< Seconds.
};

/// Whether one more may be made for the subject now.
bool may_issue(Call& call, const IssueLimit& limit, const std::string& subject);

/// Counts one made for the subject.
void count_issued(Call& call, const IssueLimit& limit, const std::string& subject);

/// Counts one made for the subject if one more may be made now; whether it was.
bool issue(Call& call, const IssueLimit& limit, const std::string& subject);

/// One-time codes, sent again or new, for the computer a request came from: a class that shares one asks for a code
/// or two each, and sends one again when it is slow to come.
inline constexpr IssueLimit codes_by_caller{.what = "phone code by caller", .most = 100};

/// New codes for one number: as many as a code's life of ten minutes lets follow one another in an hour, so that a
/// classmate who asks for codes to her number never leaves her without one; only codes spent early make more.
inline constexpr IssueLimit codes_by_number{.what = "phone code by number", .most = 6};

/// New accounts for the computer a request came from: a class that shares one makes thirty in a lesson, and its
/// teacher thirty more in a row.
inline constexpr IssueLimit accounts_by_caller{.what = "account by caller", .most = 60};

/// Messages from one player to the chats, the shared one and her alliance's together: a child who chats fast sends one
/// every few seconds, and a flood of thousands stops at the first minute's share.
inline constexpr IssueLimit chat_messages_by_sender{.what = "chat message by sender", .most = 20, .window = 60};

/// Reports from one player: a child reports the odd unkind classmate, not the whole class.
inline constexpr IssueLimit reports_by_reporter{.what = "report by reporter", .most = 10, .window = 24 * 60 * 60};

/// Friend requests from one player: a child asks her whole class, and a few more, in a lesson.
inline constexpr IssueLimit friend_requests_by_sender{.what = "friend request by sender", .most = 100};

/// Scores from one player: a child finishes a game every minute or two at her fastest.
inline constexpr IssueLimit scores_by_player{.what = "score by player", .most = 200};

/// Spoken answers logged for one player: a child answers every few seconds at her fastest.
inline constexpr IssueLimit spoken_answers_by_player{.what = "spoken answer by player", .most = 2000};

/// Recordings that one player sends to be heard: a child says a word every few seconds at her fastest, and each takes
/// the ear a while, which the others' recordings wait for.
inline constexpr IssueLimit recordings_by_player{.what = "recording by player", .most = 30, .window = 60};
/// Rewards logged for one player: a child earns a few in each game she plays.
inline constexpr IssueLimit rewards_by_player{.what = "reward by player", .most = 1000};

/// Ratings of the game from one player: she rates it now and then, not every minute.
inline constexpr IssueLimit ratings_by_player{.what = "rating by player", .most = 10, .window = 24 * 60 * 60};

/// Challenges to duels from one player: a child challenges her whole class, and some of it again.
inline constexpr IssueLimit challenges_by_sender{.what = "challenge by sender", .most = 100};

/// Alliances that one player founds, and those she joins or asks to join: a child tries a few in a day, while one who
/// founds and leaves alliances without end for their first missions' chests gains a few a day.
inline constexpr IssueLimit alliances_founded_by_player{
    .what = "alliance founded by player", .most = 3, .window = 24 * 60 * 60};
inline constexpr IssueLimit alliances_joined_by_player{
    .what = "alliance joined by player", .most = 20, .window = 24 * 60 * 60};

/// Invitations to her alliance from one admin, and changes of rank by its founder, each of which the member hears of:
/// a child invites her class, and names and unnames her admins a few times.
inline constexpr IssueLimit invitations_by_sender{.what = "alliance invitation by sender", .most = 100};
inline constexpr IssueLimit rank_changes_by_founder{.what = "rank change by founder", .most = 30};
/// Rewards for a friend code, for the player who types the code and for its owner apart: a child adds her class by
/// their codes over a few days, while a child who makes accounts of her own to type her code gains a few rewards a
/// day, not one for each account.
inline constexpr IssueLimit code_rewards_by_user{
    .what = "friend code reward by user", .most = 10, .window = 24 * 60 * 60};
inline constexpr IssueLimit code_rewards_by_owner{
    .what = "friend code reward by owner", .most = 10, .window = 24 * 60 * 60};

} // namespace wb::local
