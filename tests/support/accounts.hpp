#pragma once

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "runtime/time.hpp"

namespace wb {

/// Adds the record of an account that the server knows, as an earlier run would have left it. It has no save.
inline int store_account(UserId uid, std::string_view mayor)
{
    const RegistryBatch together;
    const int index = add_account_record();
    change_account(index, [&](AccountRecord& record) {
        record.identity.user_id = uid;
        record.profile.chat = mayor;
        record.profile.city = std::string(mayor) + " Town";
        record.profile.avatar = index;
        record.standing.is_online = true;
        record.logins.LastLoginTime = unix_time();
    });
    return index;
}

/// The mayors of the device's records, in order.
inline std::vector<std::string> stored_mayors()
{
    std::vector<std::string> mayors;
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        mayors.push_back(account_record(index).profile.chat);
    return mayors;
}

} // namespace wb
