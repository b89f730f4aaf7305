#pragma once

#include "local_server/feature.hpp"

#include <optional>
#include <string>

// What the alliance handlers share: an alliance and a membership as the game reads them, and who may do what.
namespace wb::local {

enum AllianceRank { rank_member = 0, rank_admin = 1, rank_creator = 2 };

/// One row of alliance_members.
struct Membership {
    std::int64_t id = 0;
    std::int64_t alliance_id = 0;
    UserId user = 0;
    int rank = rank_member;
};

/// An alliance with its creator, or null when it is gone.
Json alliance_of(Call& call, std::int64_t id);

/// A membership as the game reads it, with the person and whether she and the one who asks are friends.
Json member_of(Call& call, const Json& row);

/// The learner's own membership, if she is in an alliance.
std::optional<Membership> membership_of(Call& call, UserId user);

/// A membership by its id.
std::optional<Membership> membership_by_id(Call& call, std::int64_t id);

/// `{"bDone": false, "sMessage": words}`.
Json refusal(const std::string& words);

/// Makes her a member, drops her requests and invitations elsewhere, and notes it in the alliance's feed. False when
/// she is in an alliance already or it is full.
bool admit(Call& call, std::int64_t alliance_id, UserId user);

/// Notes in the feed that a member went, whether she left or was asked to.
void note_departure(Call& call, std::int64_t alliance_id, UserId user);

/// Says "9|id|kind-id-alliance-sender-action" in the learner's inbox.
void tell_member(Call& call, UserId user, const std::string& kind, std::int64_t id, std::int64_t alliance_id,
                 const std::string& action);

} // namespace wb::local
