#pragma once

namespace wb {

/// Takes the record out of the registry and renumbers those behind it. Its files stay and the server is not told.
void scp_delete_account_by_index(int index);

/// Removes guests who never played, here and on the server: all of them, or only the first guest if that is one.
void scp_delete_empty_guest_account(bool all = false);

/// Removes the records that have no user id, which nobody could log in to.
void delete_accounts_without_uid();

} // namespace wb
