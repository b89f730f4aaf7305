/*
 * Switches the interface language and lists the ones on offer. scp_set_lang keeps a fixed order:
 * first the global code, then the texts and font that are picked by it, then the stored choice,
 * and last the requests that send the new code. Open screens are not told by it; that is the
 * separate work of relabel_open_screens.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/config.hpp"
#include "data/localisation/language_files.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "runtime/time.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {

void scp_set_lang(std::string_view code)
{
    const std::string wanted = language_code(code);
    // A refused code ends here as well, so global().lang is never emptied. "in" changes nothing
    // while "id" is in force.
    if (wanted.empty() || wanted == global().lang) return;
    global().lang = wanted;
    scp_localization_init();
    // Before the device has a learner, it keeps the choice itself, so that the next start speaks it as well.
    if (current_account_index() == no_account && scp_get_number_of_accounts() == 0)
        change_device_accounts([&](DeviceAccounts& device) { device.lang = wanted; });
    else
        change_current_account([&](AccountRecord& record) { record.profile.c_lang = wanted; });
    request_message_of_the_day();
    Analytics_SendEvent((language_grid_open() ? "RegisterLoginSelectLangSwitched_" : "SwitchLanguage_") + wanted);
}

void choose_language(std::string_view code)
{
    // This may return early, yet the code below still runs, so picking the language already in
    // force moves the placement mark too.
    scp_set_lang(code);
    if (current_account_index() == no_account) return;
    // On the placement's own clock, which the debug tools may shift by days.
    const std::int64_t now = unix_time() + the<_mgc>().day_added_in_sec;
    // The mark only moves forward; if the stored time is later than now, it stays.
    change_current_account([&](AccountRecord& record) {
        record.profile.english_placement = std::max(record.profile.english_placement, now);
    });
}

std::vector<std::string> supported_languages()
{
    std::vector<std::string> codes = xml_list(game_config(), "root.R1.lang_support");
    for (const std::string& name : files().list("extracted/locs")) {
        // "id_3.xml" gives "id". The test below passes over "in_3.xml", since language_code would
        // change that code, and lists a language once however many versions lie there.
        const std::string code = name.substr(0, name.find('_'));
        if (code == language_code(code) && name.ends_with(".xml") && std::ranges::count(codes, code) == 0)
            codes.push_back(code);
    }
    return codes;
}

void relabel_open_screens()
{
    for (Object* instance : all<Object>()) {
        if (auto* listener = dynamic_cast<LanguageListener*>(instance); listener && instance->alive())
            listener->on_language_changed();
    }
}

void request_message_of_the_day()
{
    scp_http_request(
        {}, "getMOTD.php",
        {{"id", global().lang}, {"env", global().current_platform}, {"ver", config_text("root.R1.version")}});
}

std::string scp_get_supported_lang_en_country()
{
    const std::string country = device().country();
    // Elsewhere the result is "us" with the flag false, so the flag tells a real "us" from the
    // fallback.
    global().support_local_en = country == "us" || country == "gb" || country == "in";
    return global().support_local_en ? country : "us";
}

} // namespace wb
