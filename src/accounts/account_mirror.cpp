#include "accounts/account_mirror.hpp"

#include "accounts/registry.hpp"

namespace wb {

// The names keep the views of their own members: only the held values go across.
AccountMirror::AccountMirror(const AccountMirror& other)
{
    *this = other;
}

AccountMirror& AccountMirror::operator=(const AccountMirror& other)
{
    mirrored_account = other.mirrored_account;
    mirrored_device = other.mirrored_device;
    i_acc_count = other.i_acc_count;
    i_parental_control_pin = other.i_parental_control_pin;
    force_eval_game = other.force_eval_game;
    return *this;
}

void AccountMirror::read_xml_account_data(int index)
{
    mirrored_device = device_accounts();
    mirrored_account = account_record(index);
    i_acc_count = scp_get_number_of_accounts();
    i_parental_control_pin = mirrored_device.parental_control_pin.empty() ? no_pin : pin_is_set;
    force_eval_game = false;
}

} // namespace wb
