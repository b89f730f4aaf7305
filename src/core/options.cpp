/*
 * Settings travel between an INI file, the Options value held in the run's state, and the globals.
 * Reading parses the file once and leaves the present value wherever a key is missing, so the
 * defaults in Options need no second table. Writing parses the file again, overwrites the keys
 * that for_each_setting visits and the first-launch mark, and saves the whole text. The developer
 * switches are read but not written, and they gate the queries at the end.
 */
#include "core/options.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace wb {
namespace {

constexpr std::string_view file_name = "Options.ini";

struct LoadedOptions {
    std::optional<Options> values;
};

/// SimpleIni skips what it cannot read, and the next save would then lose it.
bool is_well_formed(const std::string& text)
{
    for (const auto raw : std::views::split(text, '\n')) {
        const std::string line = trimmed(std::string_view(raw.begin(), raw.end()));
        const bool is_remark = line.empty() || line.starts_with(';') || line.starts_with('#');
        // A line passes as a section header by ending in "]" or as a setting by holding "=":
        // "Music=1" passes, while "Music 1" condemns the whole text.
        if (!is_remark && !line.ends_with(']') && !contains_text(line, "=")) return false;
    }
    return text.find('\0') == std::string::npos;
}

/// The file as it is now, so that a save keeps the keys that only a person writes.
class IniFile {
public:
    IniFile()
    {
        // Makes SimpleIni write "key=value" without blanks around the sign.
        ini.SetSpaces(false);
        const Reading reading = files().read_carefully(file_name);
        using enum Reading::Outcome;
        // In this block `read` is the enumerator, which hides the methods of that name. It reaches
        // the second branch when the bytes came in but are malformed. With an outcome that neither
        // branch names, `ini` stays empty and the file stays where it is.
        if (reading && is_well_formed(reading.bytes)) {
            ini.LoadData(reading.bytes);
        } else if (reading.outcome == read || reading.outcome == not_a_file) {
            log_warning("Options.ini is damaged; the default options are used");
            files().set_aside(file_name);
        }
    }

    void read(const char* section, const char* key, std::string& value) const
    {
        // The present value serves as the default, so a missing key changes nothing but a pair of
        // quotes around it.
        std::string text = ini.GetValue(section, key, value.c_str());
        // Takes off one pair of quotes. The size check keeps a lone quote from counting as both
        // ends.
        if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"')) text = text.substr(1, text.size() - 2);
        value = text;
    }

    void read(const char* section, const char* key, std::optional<std::string>& value) const
    {
        // Returning early keeps "no such key" (nullopt) apart from a key with an empty value.
        if (!ini.GetValue(section, key, nullptr)) return;
        std::string text = value.value_or("");
        read(section, key, text);
        value = std::move(text);
    }

    template <std::integral Whole>
    void read(const char* section, const char* key, Whole& value) const
    {
        const auto number = lenient_number(ini.GetValue(section, key, ""));
        // Text that gives no number leaves the value alone. For a bool the rounded number is cast,
        // so 2 reads as true and 0 as false.
        if (number) value = static_cast<Whole>(to_int(round_even(*number)));
    }

    void write(const char* section, const char* key, int value) { ini.SetLongValue(section, key, value); }

    void save() const
    {
        std::string text;
        ini.Save(text);
        files().write(file_name, text);
    }

private:
    // The argument tells SimpleIni to treat the text as UTF-8.
    CSimpleIniA ini{true};
};

/// Visits the settings that the game both reads and writes.
void for_each_setting(const auto& visit)
{
    // Each value is passed by reference, since reading assigns to it. The writing visitor takes an
    // int, so a setting added here must convert to one; a bool is written as 0 or 1.
    visit("GFX", "Fullscreen", global().fullscreen);
    visit("AUDIO", "SFX", options().SFX);
    visit("AUDIO", "Music", options().Music);
    visit("AUDIO", "Read", options().Read);
    visit("GAME", "ChatFilter", options().ChatFilter);
    visit("GAME", "Color_Mode", options().Color_Mode);
    visit("GAME", "RateCount", options().RateCount);
    visit("GAME", "RateShown", options().RateShown);
}

} // namespace

Options& options()
{
    auto& values = state<LoadedOptions>().values;
    if (!values) {
        // Runs on the first call, so the command line's servers are in place before the file is
        // read.
        values = Options{.server = launch_options().server, .session_server = launch_options().session_server};
    }
    return *values;
}

void scp_ini_read()
{
    const IniFile ini;
    for_each_setting([&](const char* section, const char* key, auto& value) { ini.read(section, key, value); });
    // The command line wins: the file's server is read when none was given there.
    if (launch_options().server.empty()) ini.read("SYS", "server", options().server);
    ini.read("SYS", "digest_salt", options().digest_salt);
    if (launch_options().session_server.empty()) ini.read("SYS", "session_server", options().session_server);
    ini.read("SPEECH", "model", options().speech_model);
    ini.read("DEBUG", "Debug", options().Debug);
    ini.read("DEBUG", "Cheat", options().Cheat);
    // The globals get copies. Saving takes the sound settings from options(), so a later change to
    // these globals alone does not reach the file.
    global().fx = options().SFX;
    global().music = options().Music;
    global().button_speak = options().Read;
    global().debug = options().Debug != 0;
    global().super_code = global().cheat_mode = options().Cheat != 0;

    // Set before the read, so that a file without the key counts as a first launch. The write
    // below stores 0 for the next start, while the global stays true for this run.
    global().isFirstLaunch = true;
    ini.read("SYS", "isFirst", global().isFirstLaunch);
    // Must come after the reads above, because the write takes its values from the options they
    // filled.
    if (global().isFirstLaunch || !files().exists(file_name)) scp_ini_write();
}

void scp_ini_write()
{
    IniFile ini;
    for_each_setting([&](const char* section, const char* key, int value) { ini.write(section, key, value); });
    ini.write("SYS", "isFirst", 0);
    ini.save();
}

void saveGame()
{
    scp_ini_write();
}

bool developer_tools_allowed()
{
    // Asks the options and not the globals, so switching on global().cheat_mode during play opens
    // nothing while both values are 0.
    return options().Debug != 0 || options().Cheat != 0;
}

bool cheats_on()
{
    return developer_tools_allowed() && global().cheat_mode;
}

bool super_code_on()
{
    return developer_tools_allowed() && global().super_code;
}

bool test_lab_loop_allowed()
{
    return launch_options().test_lab && developer_tools_allowed();
}

} // namespace wb
