#pragma once

#include "core/clock.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// The key's text in the current language, else in English. A key that neither has is a fault and reads
/// "String Not Found".
std::string localizedString(std::string_view key);
std::string localizedString_en(std::string_view key);

/// Whether localizedString would find the key.
bool has_localized_string(std::string_view key);

/// The key's text, or the key itself when it is a text already, such as a server's message.
std::string localized_or_literal(std::string_view key);

/// The letters of times with units ("0m 57s") in the current language.
TimeUnits localized_time_units();

/// How long is left until a deadline, in those letters, with days from 25 hours on ("6d 23h 59m 58s"), as every
/// mission's countdown shows it.
std::string localized_time_left(Seconds left);

/// A count of whole seconds with the language's letter for them ("89s"), as a countdown of a minute or two reads.
std::string localized_seconds(int seconds);

/// Switches texts, font and voice to the language and stores it in the account. Nothing when it is in force already.
void scp_set_lang(std::string_view code);

/// The learner's own pick of a language: it holds over the placements she has played so far, which would otherwise
/// turn a learner placed above the translated levels to English at her next login.
void choose_language(std::string_view code);

/// Whether the grid of flags is open, where the learner picks the language herself; the settings define it.
bool language_grid_open();

/// Reads the language's files and font again.
void scp_localization_init();

/// Inherited by a screen or widget that keeps texts and stays open while a language is picked.
class LanguageListener {
public:
    virtual void on_language_changed() = 0;

protected:
    ~LanguageListener() = default;
};

/// Tells every listener.
void relabel_open_screens();

/// The codes of the interface languages, in the order they are offered; downloaded ones come last.
std::vector<std::string> supported_languages();

/// Asks the server for its message in the current language.
void request_message_of_the_day();

/// Makes it the text of the key "motd". The first message after a change of language stays.
void store_message_of_the_day(std::string_view message);

/// The picture of a language's flag, for load_sprite.
std::string flag_file(std::string_view code);

/// "us", "gb" or "in" after the device's country, else "us". Sets `support_local_en`.
std::string scp_get_supported_lang_en_country();

} // namespace wb
