/*
 * Reads the command line and then does one of two things: carries out a single administrative
 * command on the store of --data, or serves on loopback until a signal ends it. The parser writes
 * into one AdminCommands, whose any() makes that choice; run_admin_command then opens the store,
 * checks the names given and runs the first row of admin_commands that was asked for. Results go
 * to standard output, failures to standard error, and each path hands its exit code back to main.
 * A new command needs its field, its option, its place in any() and its row in the table.
 */
#include "data/packages/archive.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/accounts.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/handlers/inbox.hpp"
#include "local_server/handlers/observers.hpp"
#include "local_server/handlers/schools.hpp"
#include "local_server/local_server.hpp"
#include "local_server/loopback_server.hpp"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

// The range that nothing_named lets through, both ends included. The help of --post-message
// repeats it in words and has to change with it.
constexpr int first_message_type = 1;
constexpr int last_message_type = 10;

/// What a teacher or the developer asks of the store of --data by hand, each command ending the run once it is done.
struct AdminCommands {
    std::vector<std::string> message;
    // An empty object, so that post_message has valid JSON to parse when --detail is not given.
    std::string detail = "{}";
    bool make_group = false;
    std::vector<std::string> member;
    std::vector<std::string> leaver;
    // A user id; 0 stands for a command that was not asked for, both in any() and in the table.
    std::int64_t withdrawn = 0;
    std::vector<std::string> reset;
    std::string salt = wb::local::game_digest_salt;
    std::vector<std::string> seat;
    std::vector<std::string> observer;
    std::vector<std::string> answer;
    std::string report;
    std::vector<std::string> setting;

    // A command left out here starts the server instead of running, whatever its row in the table
    // says. The detail and the salt do not count, as they only add to another command.
    bool any() const
    {
        return !message.empty() || make_group || !seat.empty() || !observer.empty() || !answer.empty() ||
               !report.empty() || !member.empty() || !setting.empty() || !leaver.empty() || withdrawn != 0 ||
               !reset.empty();
    }
};

// Binds each option to its field by reference, so the commands must stay where they are until the
// parsing is over. With expected(n) the parser refuses another count of values, which is why the
// functions below index their vectors without looking at the size.
void add_admin_options(CLI::App& app, AdminCommands& commands)
{
    app.add_option("--post-message", commands.message,
                   "Puts a message into a learner's inbox in the store of --data and ends: the user id, the type (1 to "
                   "10) and the content, whose fields are joined by \"-\"")
        ->expected(3);
    app.add_option("--detail", commands.detail,
                   "With --post-message: what the game fetches of the message, in JSON, such as an event's "
                   "{\"Status\": \"present\", \"Title_Text\": ..., \"Body_Text\": ...}")
        ->check([](const std::string& text) {
            // Parsed without exceptions, only to learn whether it is JSON. An empty string tells
            // the parser that the value is good; any other is the error it reports.
            return wb::Json::parse(text, nullptr, false).is_discarded() ? std::string("not JSON") : std::string();
        });
    app.add_flag("--make-device-group", commands.make_group,
                 "Makes an empty device group for the tablets of a class in the store of --data, prints the code that "
                 "links a device to it and ends");
    app.add_option("--add-group-member", commands.member,
                   "Makes a learner's account in a device group of the store of --data, as her teacher would, from "
                   "the group's code, her e-mail address, her name and her cash; prints her user id and ends")
        ->expected(4);
    app.add_option("--remove-group-member", commands.leaver,
                   "Takes a learner out of a device group of the store of --data, as her teacher does when she leaves "
                   "the class, from the group's code and her user id; the keys its tablets were given for her stop "
                   "signing her in, and ends")
        ->expected(2);
    app.add_option("--withdraw-device-keys", commands.withdrawn,
                   "Withdraws the keys that the tablets of her device group were given for a learner, from her user id "
                   "in the store of --data, as her teacher does when a tablet is lost; the next download brings a new "
                   "one. Prints how many it withdrew and ends");
    app.add_option("--reset-password", commands.reset,
                   "Gives the learner of that e-mail address a new password in the store of --data, as the page for a "
                   "forgotten password would: the address and the new password; she signs in with it on any device, "
                   "and ends")
        ->expected(2);
    app.add_option("--digest-salt", commands.salt, "With --reset-password: the salt of the game's password digests")
        ->capture_default_str();
    app.add_option("--make-school-seat", commands.seat,
                   "Makes a school's seat for one learner in the store of --data, from its e-mail address and "
                   "password, and ends")
        ->expected(2);
    app.add_option("--make-observer", commands.observer,
                   "Makes a teacher or parent whom learners can ask to follow them, in the store of --data, from the "
                   "code, the name and the kind (Teacher or Parent), and ends")
        ->expected(3);
    app.add_option("--answer-observer", commands.answer,
                   "Answers a learner's request as the observer of that code does on the web portal, in the store of "
                   "--data: the code, the learner's user id, and yes or no; the answer reaches her inbox")
        ->expected(3);
    app.add_option("--observer-report", commands.report,
                   "Prints what the observer of that code sees on the web portal, from the store of --data: a line for "
                   "each learner she follows, with her level, stars and games played");
    app.add_option("--setting", commands.setting,
                   "Keeps one of the server's settings in the store of --data and ends: its name and its value, such "
                   "as reports_for_chat_ban, how many classmates' reports bar a learner from the chat")
        ->expected(2);
}

/// What a teacher names by hand must be there: a message to nobody, or a report of an observer nobody made, would
/// otherwise look like one that was delivered, or like a class that has not said yes yet.
std::string nothing_named(wb::local::Database& db, const std::vector<std::string>& message, const std::string& report)
{
    // A type of 11 is refused here with a sentence of its own. A type or a user id that does not
    // start with a number makes std::stoi or std::stoll throw instead, which run_admin_command
    // catches and reports.
    if (!message.empty()) {
        const int type = std::stoi(message[1]);
        if (type < first_message_type || type > last_message_type)
            return fmt::format("there is no message type {}; the types are {} to {}", message[1], first_message_type,
                               last_message_type);
        if (db.row("SELECT id FROM players WHERE id = ?", {std::stoll(message[0])}).is_null())
            return fmt::format("there is no learner {}", message[0]);
    }
    if (!report.empty() && db.row("SELECT code FROM observers WHERE code = ?", {report}).is_null())
        return fmt::format("there is no observer {}", report);
    // Empty means that nothing is missing, and the command may run.
    return "";
}

// Returns the exit code 1, so that a caller can complain and leave in one statement.
int fail(std::string_view why)
{
    std::cerr << "local-server: " << why << '\n';
    return 1;
}

int keep_setting(wb::local::LocalServer& server, const AdminCommands& commands)
{
    server.set(commands.setting[0], commands.setting[1]);
    return 0;
}

int add_group_member(wb::local::LocalServer& server, const AdminCommands& commands)
{
    const auto& member = commands.member;
    // The cash is converted before make_group_member is entered: a text that is no number throws,
    // and no account is made.
    std::cout << wb::local::make_group_member(server.db(), member[0], member[1], member[2], std::stoll(member[3]))
              << std::endl;
    return 0;
}

int reset_password(wb::local::LocalServer& server, const AdminCommands& commands)
{
    const auto& reset = commands.reset;
    // What is handed over is the MD5 digest of the password followed by the salt: for "abc" and
    // the salt "xy", that of "abcxy". An empty password has to be caught before that, since the
    // digest of the salt alone looks like any other.
    if (reset[1].empty() || !wb::local::reset_password(server.db(), reset[0], wb::md5_hex(reset[1] + commands.salt)))
        return fail(fmt::format("there is no learner with the address {}, or the password is empty", reset[0]));
    return 0;
}

int remove_group_member(wb::local::LocalServer& server, const AdminCommands& commands)
{
    wb::local::remove_from_device_group(server.db(), commands.leaver[0], std::stoll(commands.leaver[1]));
    return 0;
}

int withdraw_device_keys(wb::local::LocalServer& server, const AdminCommands& commands)
{
    std::cout << wb::local::withdraw_device_keys(server.db(), commands.withdrawn) << std::endl;
    return 0;
}

int print_observer_report(wb::local::LocalServer& server, const AdminCommands& commands)
{
    // The observer was already found by nothing_named, so a report without lines does not mean a
    // mistyped code.
    for (const std::string& line : wb::local::observer_report(server.db(), commands.report)) std::cout << line << '\n';
    return 0;
}

int make_observer(wb::local::LocalServer& server, const AdminCommands& commands)
{
    wb::local::make_observer(server.db(), commands.observer[0], commands.observer[1], commands.observer[2]);
    return 0;
}

int answer_observer(wb::local::LocalServer& server, const AdminCommands& commands)
{
    const auto& answer = commands.answer;
    // The request is accepted only for the exact word yes; any other word is passed on as false.
    const auto id =
        wb::local::answer_observer_request(server.db(), answer[0], std::stoll(answer[1]), answer[2] == "yes");
    // An id of 0 is the sign that no request was waiting; any other id is printed for the caller.
    if (id == 0) return fail("that learner has no request to that observer waiting");
    std::cout << id << std::endl;
    return 0;
}

int make_school_seat(wb::local::LocalServer& server, const AdminCommands& commands)
{
    wb::local::make_school_seat(server.db(), commands.seat[0], commands.seat[1]);
    return 0;
}

// Takes the commands only to fit AdminCommand::run, since an empty group needs nothing from them.
int make_device_group(wb::local::LocalServer& server, const AdminCommands&)
{
    std::cout << wb::local::make_device_group(server.db()) << std::endl;
    return 0;
}

int post_message(wb::local::LocalServer& server, const AdminCommands& commands)
{
    const auto& message = commands.message;
    // By now nothing_named has checked the learner and the type, and the option's own check the
    // detail. That matters for this parse, which throws on bad JSON, unlike the one in that check.
    const auto id = wb::local::post_inbox_message(server.db(), std::stoll(message[0]), std::stoi(message[1]),
                                                  message[2], wb::Json::parse(commands.detail));
    std::cout << id << std::endl;
    return 0;
}

/// The commands in the order in which one is picked when several are given: the first asked runs, alone.
struct AdminCommand {
    bool (*asked)(const AdminCommands& commands);
    // What it returns becomes the exit code of the process.
    int (*run)(wb::local::LocalServer& server, const AdminCommands& commands);
};

// With --setting and --make-device-group together only keep_setting runs, because its row comes
// first; moving a row changes which command wins. The lambdas capture nothing, so they convert to
// plain function pointers and the table can be constexpr.
constexpr AdminCommand admin_commands[] = {
    {[](const AdminCommands& c) { return !c.setting.empty(); }, keep_setting},
    {[](const AdminCommands& c) { return !c.member.empty(); }, add_group_member},
    {[](const AdminCommands& c) { return !c.reset.empty(); }, reset_password},
    {[](const AdminCommands& c) { return !c.leaver.empty(); }, remove_group_member},
    {[](const AdminCommands& c) { return c.withdrawn != 0; }, withdraw_device_keys},
    {[](const AdminCommands& c) { return !c.report.empty(); }, print_observer_report},
    {[](const AdminCommands& c) { return !c.observer.empty(); }, make_observer},
    {[](const AdminCommands& c) { return !c.answer.empty(); }, answer_observer},
    {[](const AdminCommands& c) { return !c.seat.empty(); }, make_school_seat},
    {[](const AdminCommands& c) { return c.make_group; }, make_device_group},
    {[](const AdminCommands& c) { return !c.message.empty(); }, post_message},
};

int run_admin_command(const std::filesystem::path& data, const AdminCommands& commands)
{
    // Without a folder the store is forgotten at the end of the run, and the command's work would
    // go with it.
    if (data.empty())
        return fail("--post-message, --make-device-group, --make-school-seat, --make-observer, --answer-observer, "
                    "--observer-report, --add-group-member, --setting, --remove-group-member, --withdraw-device-keys "
                    "and --reset-password need the --data of the server");
    try {
        wb::local::LocalServer server(data);
        // Comes before the search of the table, whichever command will be picked: --setting given
        // together with a message to an unknown learner ends here, and the setting is not kept.
        if (const std::string missing = nothing_named(server.db(), commands.message, commands.report); !missing.empty())
            return fail(missing);
        for (const AdminCommand& command : admin_commands)
            if (command.asked(commands)) return command.run(server, commands);
        // Reached only when any() knows a command that has no row in the table.
        return 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

/// Serves on loopback until it is interrupted.
int serve(const std::filesystem::path& data, int port)
{
    // Blocked before any thread starts, so that only sigwait receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    // A new thread inherits the mask of the thread that starts it, so this must stay above both
    // servers. A thread with the signals unblocked could be given one, and its default action
    // would end the process on the spot.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        wb::local::LocalServer server(data);
        // Declared after the server it refers to, and therefore destroyed before it, on a normal
        // return as well as on an exception.
        const wb::local::LoopbackServer loopback(server, port);
        // The flush matters: a program that reads this through a pipe needs the URL before the
        // wait below begins, and with port 0 this line is where it learns the port.
        std::cout << loopback.url() << std::endl;
        int received = 0;
        // Holds the main thread until one of the three signals is pending. The return after it
        // then runs the destructors of both servers, in an orderly end with exit code 0.
        sigwait(&stop_signals, &received);
        return 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    std::filesystem::path data;
    CLI::App app("A server to try Wordborough against. It listens on 127.0.0.1 only, prints its URL and runs until it "
                 "is interrupted.");
    app.add_option("--port", port, "The port; any free one by default")->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "The folder that keeps its store; without one it forgets everything at the end");
    AdminCommands commands;
    add_admin_options(app, commands);
    // The macro itself returns from main on a bad option or on --help, so the line below sees only
    // a command line that was parsed whole.
    CLI11_PARSE(app, argc, argv);
    return commands.any() ? run_admin_command(data, commands) : serve(data, port);
}
