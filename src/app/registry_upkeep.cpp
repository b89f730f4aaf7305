/*
 * Works on the device's accounts for the start-up: tells whether there are any, resets learning on
 * request, picks language and accent, and opens the upgrade of an account. The functions keep no
 * state of their own. They read the registry and pass their results to the globals, the registry
 * and the controllers.
 */
#include "app/registry_upkeep.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/language_files.hpp"
#include "data/localisation/localisation.hpp"
#include "data/xml/xml.hpp"
#include "learning/fwd.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "rewards/rewards.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "screens/login/fwd.hpp"
#include "screens/tutorial/guides/guides.hpp"

namespace wb {
namespace {

constexpr Vec2 sign_in_panel_place{screen_centre.x, 370};

} // namespace

bool device_holds_accounts()
{
    return xml_has(xmlFromFile("accounts.xml"), record_path(1));
}

void reset_learning_if_asked()
{
    // Only a request resets: a registry that lost the key, or never had it, must not wipe what every child learned.
    if (!device_accounts().reset_qr) return;
    perform_event<_QR_system>(recycler_event::reset_all_accounts);
    // Clearing the request is what makes the reset happen once; left set, it would wipe the
    // learning again at the next call.
    change_device_accounts([](DeviceAccounts& device) { device.reset_qr = false; });
    // Accounts are numbered from 1, so the last index equals the count.
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index) scp_reset_deck(account_uid(index));
}

void restore_language_and_accent()
{
    const std::vector<std::string> languages = supported_languages();
    const DeviceAccounts shared = device_accounts();
    const std::string stored = account_record(shared.last).profile.c_lang;
    // The order is the preference: last account, shared setting, device. If the account's language
    // is not supported but the shared one is, the shared one is set and the device is not
    // considered. If none is supported, the language stays as it was.
    for (const std::string& code :
         {language_code(stored), language_code(shared.lang), language_code(device().language())}) {
        if (std::ranges::count(languages, code) == 0) continue;
        scp_set_lang(code);
        break;
    }
    // Without a stored accent, the one chosen by startUp() stays.
    if (!shared.tts_en.empty()) {
        global().lang_en_country = shared.tts_en;
        global().support_local_en = true;
    }
}

void open_account_upgrade()
{
    const int displayed = the<_player>().i_acc_displayed;
    the<_login>().upgrading_account = true;
    the<_login>().iCurrentAccountIndex = displayed;
    // Someone already signed in keeps the stored last account.
    if (!global().is_login) scp_set_last_account(displayed);
    send_guides_away();
    if (is_defined<gui_simplify_login>()) create<gui_simplify_login>(sign_in_panel_place, layer_gui_elements);
}

} // namespace wb
