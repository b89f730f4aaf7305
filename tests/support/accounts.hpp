#pragma once

#include "accounts/registry.hpp"
#include "runtime/time.hpp"

namespace wb {

/// Adds the record of an account that the server knows, as an earlier run would have left it. It has no save.
inline int store_account(UserId uid, std::string_view mayor)
{
    const RegistryBatch together;
    const int index = add_account_record();
    scp_set_account_value_new(index, "user_id", std::to_string(uid));
    scp_set_account_value_new(index, "chat", mayor);
    scp_set_account_value_new(index, "city", std::string(mayor) + " Town");
    scp_set_account_value_new(index, "avatar", index);
    scp_set_account_value_new(index, "is_online", 1);
    scp_set_account_value_new(index, "LastLoginTime", std::to_string(unix_time()));
    return index;
}

/// The mayors of the device's records, in order.
inline std::vector<std::string> stored_mayors()
{
    std::vector<std::string> mayors;
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        mayors.push_back(scp_get_account_string(index, "chat"));
    return mayors;
}

} // namespace wb
