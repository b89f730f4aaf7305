#include "core/globals.hpp"
#include "data/config.hpp"
#include "data/localisation/language_files.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "runtime/services.hpp"

namespace wb {

void scp_set_lang(std::string_view code)
{
    const std::string wanted = language_code(code);
    if (wanted.empty() || wanted == global().lang) return;
    global().lang = wanted;
    scp_localization_init();
    // TODO(core): store it in the account, ask for the message of the day and send the analytics event
    // TODO(speech): set the voice's language
}

std::vector<std::string> supported_languages()
{
    return xml_list(game_config(), "root.R1.lang_support");
}

std::string scp_get_supported_lang_en_country()
{
    const std::string country = device().country();
    global().support_local_en = country == "us" || country == "gb" || country == "in";
    return global().support_local_en ? country : "us";
}

} // namespace wb
