#pragma once

#include "local_server/feature.hpp"

#include <string>
#include <vector>

namespace wb::local {

/// A teacher or parent whom learners can ask to follow them by the code. `kind` is "Parent" or "Teacher".
void make_observer(Database& db, const std::string& code, const std::string& name, const std::string& kind);

/// The observer's answer to a learner's request, as the web portal gives it: the learner's inbox gets it. Returns the
/// message's id, or 0 when no request of that learner to that observer waits for an answer.
std::int64_t answer_observer_request(Database& db, const std::string& code, UserId learner, bool accept);

/// What the observer of that code sees on her portal: a line for each learner who let her follow, with her level,
/// her stars and the games she has finished. The placement game is none of them: its score is the stars it gave.
std::vector<std::string> observer_report(Database& db, const std::string& code);

} // namespace wb::local
