/*
 * Plays a script of one command per line against the driver. Each line is split into arguments;
 * its first word picks a command, either from the table or, where it has to write output, from the
 * branches in `run_line`. The command takes what it needs from the arguments, in order, and
 * anything left over is an error. The first DriveError ends the script and is thrown on with the
 * number and text of its line.
 */
#include "data/localisation/localisation.hpp"
#include "drive/arguments.hpp"
#include "drive/virtual_speech.hpp"
#include "platform/files.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "runtime/values.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"

#include <fmt/core.h>

#include <cmath>

#include <iostream>
#include <sstream>

namespace wb {
namespace {

const std::map<std::string_view, Key> key_names{
    {"escape", Key::back},         {"back", Key::back},    {"enter", Key::enter},
    {"return", Key::enter},        {"tab", Key::tab},      {"space", Key::space},
    {"backspace", Key::backspace}, {"delete", Key::erase}, {"left", Key::left},
    {"right", Key::right},         {"up", Key::up},        {"down", Key::down},
};

// Reads an optional time limit, so it must be called after the command has taken its other
// arguments.
Seconds limit(Arguments& arguments)
{
    return arguments.empty() ? Driver::default_limit : Seconds{arguments.number()};
}

/// A quoted text, each `{key}` in it put in the game's language, `{^key}` in capitals as titles show it: one script
/// plays in every language.
std::string text(Driver& drive, Arguments& arguments)
{
    std::string text = arguments.word();
    drive.game();
    // Traced with `{^play}`: `open` is 0 and `close` is 6, so the key is the 4 characters from 2
    // on, "play", and all 7 characters are replaced. A brace that is never closed stays as it is,
    // with the rest of the text.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const bool capitals = text.compare(open + 1, 1, "^") == 0;
        const std::string key = text.substr(open + 1 + (capitals ? 1 : 0), close - open - 1 - (capitals ? 1 : 0));
        if (!has_localized_string(key)) throw DriveError("there is no text of the key " + key);
        const std::string shown = capitals ? to_upper(localizedString(key)) : localizedString(key);
        text.replace(open, close - open + 1, shown);
        // Goes on behind the inserted text, so that a brace within a translation is not taken for
        // another key.
        open += shown.size();
    }
    return text;
}

// A quoted argument waits for a text on the screen, a bare one for an instance of a type. The
// target is made anew at each check, so an instance that appears during the wait is found.
void until(Driver& drive, Arguments& arguments)
{
    if (arguments.next_is_quoted()) {
        const std::string shown = text(drive, arguments);
        return drive.until_text(shown, limit(arguments));
    }
    const Type& type = arguments.type();
    drive.until([&] { return Target(type).exists(); }, type.name, limit(arguments));
}

// Holds at once if no instance exists, so a script that means to see something come and go has to
// use `until` first.
void gone(Driver& drive, Arguments& arguments)
{
    const Type& type = arguments.type();
    drive.until([&] { return !Target(type).exists(); }, fmt::format("the end of {}", type.name), limit(arguments));
}

/// `tap p_notification_button KEY [SECONDS]`: waits until the notification whose key is or begins with KEY (such as
/// `newlike`, whose key also counts the likes) has slid into its slot, and taps it, wherever the others have put it.
void tap_notification(Driver& drive, Arguments& arguments)
{
    const std::string key = arguments.word();
    const Seconds within = limit(arguments);
    // An exact key wins over a longer one wherever it stands: for `newlike`, a button `newlike` is
    // chosen even if `newlike3` comes first. Without an exact match it is the first that begins
    // with the key. Buttons that are imploding do not count.
    const auto find = [&key] {
        Ref<p_notification_button> found;
        for (p_notification_button* button : all<p_notification_button>()) {
            if (button->is_imploding || !button->typeID.starts_with(key)) continue;
            if (button->typeID == key) return Ref<p_notification_button>(button);
            if (!found) found = button;
        }
        return found;
    };
    drive.until([&] { return find() && find()->tweenX && find()->visible; }, "the notification " + key, within);
    drive.wait(0.4s);
    // Looked up again, because the buttons may have changed during the wait.
    drive.tap(find());
}

// The kind of the first argument decides: a quoted text, a point in numbers, or a type. After a
// type may come a number that says which instance, 1 if left out. Only for a notification button
// may a key follow instead, so `tap p_notification_button 2` still goes by number.
void tap(Driver& drive, Arguments& arguments)
{
    if (arguments.next_is_quoted()) return drive.tap_text(text(drive, arguments));
    if (arguments.next_is_number()) return drive.tap(arguments.point());
    const Type& type = arguments.type();
    if (&type == &type_of<p_notification_button>() && !arguments.empty() && !arguments.next_is_number())
        return tap_notification(drive, arguments);
    drive.tap(type, arguments.empty() ? 1 : to_int(arguments.number()));
}

void drag(Driver& drive, Arguments& arguments)
{
    // Read in a statement of its own, since C++ does not fix the order in which the arguments of a
    // call are evaluated, and the two points could change places.
    const Vec2 from = arguments.point();
    drive.drag(from, arguments.point());
}

void key(Driver& drive, Arguments& arguments)
{
    const std::string name = arguments.word();
    const auto named = key_names.find(to_lower(name));
    // A name outside the table must be a single byte, which is sent as its capital: `a` gives the
    // key `A`. This check also keeps `front()` below from an empty name.
    if (named == key_names.end() && name.size() != 1) throw DriveError("there is no key " + name);
    drive.key(named != key_names.end() ? named->second : Key{to_upper(name).front()});
}

void say_file(Driver& drive, Arguments& arguments)
{
    const std::string name = arguments.rest();
    const std::optional<Clip> clip = decode_clip(read_file(name).value_or(""));
    if (!clip) throw DriveError(name + " is no sound file");
    drive.speech().say_aloud(*clip);
}

void action(Driver& drive, Arguments& arguments)
{
    // The number has to be taken before the optional word, so it is not read inside the call
    // below.
    const int number = to_int(arguments.number());
    drive.game();
    if (!exists<gui_context_box>()) throw DriveError("actions run only in the town");
    scp_delayed_context(ActionRequest::from_text(number, arguments.empty() ? "" : arguments.word()));
    drive.step();
}

/// Where each instance of a type stands, a line each, and then how many: a script sees what a child sees, such as the
/// ripples round the card of a memory sequence that lights up.
void where(Driver& drive, Arguments& arguments, std::ostream& output)
{
    drive.game();
    const Type& type = arguments.type();
    const std::vector<Object*> found = Target(type).instances();
    for (const Object* instance : found)
        output << fmt::format("at {} {}\n", std::lround(instance->x), std::lround(instance->y));
    // The count comes last and is written even for 0, so a reader knows when the list is complete.
    output << fmt::format("where {}\n", found.size()) << std::flush;
}

/// What the game asked its voice to say since the last time, a line each with the language or accent it asked for,
/// and then how many: a script hears which accent speaks.
void said(Driver& drive, std::ostream& output)
{
    drive.game();
    // Takes the list and leaves an empty one behind, so a second `said` straight after the first
    // reports 0.
    const std::vector<Utterance> spoken = std::exchange(drive.speech().spoken, {});
    for (const Utterance& utterance : spoken)
        output << fmt::format("said {} \"{}\"\n", utterance.language, utterance.text);
    output << fmt::format("said {}\n", spoken.size()) << std::flush;
}

void online(Driver& drive, Arguments& arguments)
{
    const std::string setting = arguments.word();
    if (setting != "on" && setting != "off") throw DriveError("expected on or off");
    drive.set_online(setting == "on");
}

// Commands that only need the driver and their arguments. The lambdas must not capture anything,
// or they would no longer convert to plain function pointers.
const std::map<std::string_view, void (*)(Driver&, Arguments&)> commands{
    {"wait", [](Driver& drive, Arguments& arguments) { drive.wait(Seconds{arguments.number()}); }},
    {"until", until},
    {"gone", gone},
    {"tap", tap},
    {"drag", drag},
    {"wheel", [](Driver& drive, Arguments& arguments) { drive.wheel(to_int(arguments.number())); }},
    {"type", [](Driver& drive, Arguments& arguments) { drive.type(arguments.rest()); }},
    {"key", key},
    {"say", [](Driver& drive, Arguments& arguments) { drive.speech().say(arguments.rest()); }},
    {"say-file", say_file},
    {"ear", [](Driver& drive, Arguments& arguments) { drive.speech().listen_with(arguments.rest()); }},
    {"action", action},
    {"online", online},
    {"restart", [](Driver& drive, Arguments& pause) { drive.restart(Seconds{pause.empty() ? 0 : pause.number()}); }},
    {"shot", [](Driver& drive, Arguments& arguments) { drive.shot(arguments.rest()); }},
    {"monkey", [](Driver& drive, Arguments& arguments) { drive.monkey(Seconds{arguments.number()}); }},
};

void run_line(Driver& drive, std::string_view line, std::ostream& output)
{
    Arguments arguments(line);
    if (arguments.empty()) return;
    const std::string name = arguments.word();
    if (name.starts_with('#')) return;
    // A dump is flushed at once, for whoever reads the output while the script plays on.
    if (name == "dump")
        output << drive.dump() << std::flush;
    else if (name == "where")
        where(drive, arguments, output);
    else if (name == "said")
        said(drive, output);
    else if (const auto command = commands.find(name); command != commands.end())
        command->second(drive, arguments);
    else
        throw DriveError("there is no such command");
    // Checked once the command has run: `dump extra` still prints the dump and then fails.
    if (!arguments.empty()) throw DriveError("too many arguments");
}

} // namespace

void Driver::run_script(std::string_view script, std::ostream& output)
{
    std::istringstream lines{std::string(script)};
    run_script(lines, output);
}

void Driver::run_script(std::istream& lines, std::ostream& output)
{
    // Counts from 1 and includes blank lines and comments, so the number in an error matches the
    // line in the script. Exceptions other than DriveError pass through without it.
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        try {
            run_line(*this, line, output);
        } catch (const DriveError& error) {
            throw DriveError(fmt::format("line {}: {}: {}", number, trimmed(line), error.what()));
        }
    }
}

void Driver::run_script(std::string_view script)
{
    run_script(script, std::cout);
}

} // namespace wb
