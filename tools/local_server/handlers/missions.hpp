#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// A running mission as the game reads it, from a row that joins the running mission to its definition. The learner's
/// own missions and her alliance's differ only in the name of their id and in who the chest is for.
/// Its title and description are in the caller's language.
Json mission_entry(const Call& call, const Json& row, const char* id_name, const char* chest_for);

} // namespace wb::local
