// What the game asks at its start. A test steers it with LocalServer::set: "motd", "version", "minimum_version", and as
// JSON "packages" (name to "ver_id", "checksum", "link") and "languages" (code to "ver_id", "text", "font", "flag").
// The files behind the links are put up with LocalServer::publish.
#include "local_server/feature.hpp"

#include <map>

namespace wb::local {
namespace {

/// The message in the language asked for, as the real server words it in each language it serves.
std::string default_message(const std::string& language)
{
    static const std::map<std::string, std::string> by_language{
        {"es", "¡Bienvenido de nuevo a Wordborough!&&&Diviértete aprendiendo hoy."},
        {"pt", "Que bom ter você de volta ao Wordborough!&&&Divirta-se aprendendo hoje."},
        {"my", "Wordborough ကို ပြန်ကြိုဆိုပါတယ်!&&&ဒီနေ့ ပျော်ပျော်ရွှင်ရွှင် သင်ယူပါ။"},
        {"bn", "Wordborough-এ আবার স্বাগতম!&&&আজ মজা করে শেখো।"},
        {"te", "Wordborough కి మళ్ళీ స్వాగతం!&&&ఈరోజు సరదాగా నేర్చుకో."},
        {"vi", "Chào mừng bạn trở lại Wordborough!&&&Hôm nay học thật vui nhé."},
        {"id", "Selamat datang kembali di Wordborough!&&&Selamat belajar dengan gembira hari ini."},
        {"ne", "Wordborough मा फेरि स्वागत छ!&&&आज रमाइलो गर्दै सिक।"},
        {"hi", "Wordborough में फिर से स्वागत है!&&&आज सीखने का मज़ा लो।"},
    };
    const auto found = by_language.find(language);
    return found != by_language.end() ? found->second : "Welcome back to Wordborough!&&&Have fun learning today.";
}

Json message_of_the_day(Call& call)
{
    return {{"rtype", 25},
            {"sMOTD", call.setting("motd", default_message(call.text("id")))},
            {"sLang", call.text("id")},
            {"sVersion", call.setting("version", "1.7.0")},
            {"sMinimumVersion", call.setting("minimum_version", "1.7.0")}};
}

Json language_versions(Call& call)
{
    return {{"rtype", 54}, {"data", decode_json(call.setting("languages", "{}"))}};
}

Json content_packages(Call& call)
{
    return {{"rtype", 64}, {"packages", decode_json(call.setting("packages", "{}"))}};
}

const Feature feature({.endpoints = {
                           {"getMOTD.php", message_of_the_day, Access::open},
                           {"getVersioning.php", language_versions, Access::open},
                           {"get_content_package.php", content_packages, Access::open},
                       }});

} // namespace
} // namespace wb::local
