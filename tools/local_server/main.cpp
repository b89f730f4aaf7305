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
#include <iostream>

namespace {

constexpr int first_message_type = 1;
constexpr int last_message_type = 10;

/// What a teacher names by hand must be there: a message to nobody, or a report of an observer nobody made, would
/// otherwise look like one that was delivered, or like a class that has not said yes yet.
std::string nothing_named(wb::local::Database& db, const std::vector<std::string>& message, const std::string& report)
{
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
    return "";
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
    std::vector<std::string> message;
    app.add_option("--post-message", message,
                   "Puts a message into a learner's inbox in the store of --data and ends: the user id, the type (1 to "
                   "10) and the content, whose fields are joined by \"-\"")
        ->expected(3);
    std::string detail = "{}";
    app.add_option("--detail", detail,
                   "With --post-message: what the game fetches of the message, in JSON, such as an event's "
                   "{\"Status\": \"present\", \"Title_Text\": ..., \"Body_Text\": ...}")
        ->check([](const std::string& text) {
            return wb::Json::parse(text, nullptr, false).is_discarded() ? std::string("not JSON") : std::string();
        });
    bool make_group = false;
    app.add_flag("--make-device-group", make_group,
                 "Makes an empty device group for the tablets of a class in the store of --data, prints the code that "
                 "links a device to it and ends");
    std::vector<std::string> member;
    app.add_option("--add-group-member", member,
                   "Makes a learner's account in a device group of the store of --data, as her teacher would, from "
                   "the group's code, her e-mail address, her name and her cash; prints her user id and ends")
        ->expected(4);
    std::vector<std::string> leaver;
    app.add_option("--remove-group-member", leaver,
                   "Takes a learner out of a device group of the store of --data, as her teacher does when she leaves "
                   "the class, from the group's code and her user id; the keys its tablets were given for her stop "
                   "signing her in, and ends")
        ->expected(2);
    std::int64_t withdrawn = 0;
    app.add_option("--withdraw-device-keys", withdrawn,
                   "Withdraws the keys that the tablets of her device group were given for a learner, from her user id "
                   "in the store of --data, as her teacher does when a tablet is lost; the next download brings a new "
                   "one. Prints how many it withdrew and ends");
    std::vector<std::string> reset;
    app.add_option("--reset-password", reset,
                   "Gives the learner of that e-mail address a new password in the store of --data, as the page for a "
                   "forgotten password would: the address and the new password; she signs in with it on any device, "
                   "and ends")
        ->expected(2);
    std::string salt = wb::local::game_digest_salt;
    app.add_option("--digest-salt", salt, "With --reset-password: the salt of the game's password digests")
        ->capture_default_str();
    std::vector<std::string> seat;
    app.add_option("--make-school-seat", seat,
                   "Makes a school's seat for one learner in the store of --data, from its e-mail address and "
                   "password, and ends")
        ->expected(2);
    std::vector<std::string> observer;
    app.add_option("--make-observer", observer,
                   "Makes a teacher or parent whom learners can ask to follow them, in the store of --data, from the "
                   "code, the name and the kind (Teacher or Parent), and ends")
        ->expected(3);
    std::vector<std::string> answer;
    app.add_option("--answer-observer", answer,
                   "Answers a learner's request as the observer of that code does on the web portal, in the store of "
                   "--data: the code, the learner's user id, and yes or no; the answer reaches her inbox")
        ->expected(3);
    std::string report;
    app.add_option("--observer-report", report,
                   "Prints what the observer of that code sees on the web portal, from the store of --data: a line for "
                   "each learner she follows, with her level, stars and games played");
    std::vector<std::string> setting;
    app.add_option("--setting", setting,
                   "Keeps one of the server's settings in the store of --data and ends: its name and its value, such "
                   "as reports_for_chat_ban, how many classmates' reports bar a learner from the chat")
        ->expected(2);
    CLI11_PARSE(app, argc, argv);

    if (!message.empty() || make_group || !seat.empty() || !observer.empty() || !answer.empty() || !report.empty() ||
        !member.empty() || !setting.empty() || !leaver.empty() || withdrawn != 0 || !reset.empty()) {
        if (data.empty()) {
            std::cerr << "local-server: --post-message, --make-device-group, --make-school-seat, --make-observer, "
                         "--answer-observer, --observer-report, --add-group-member, --setting, --remove-group-member, "
                         "--withdraw-device-keys and --reset-password need the --data of the server\n";
            return 1;
        }
        try {
            wb::local::LocalServer server(data);
            if (const std::string missing = nothing_named(server.db(), message, report); !missing.empty()) {
                std::cerr << "local-server: " << missing << '\n';
                return 1;
            }
            if (!setting.empty()) {
                server.set(setting[0], setting[1]);
                return 0;
            }
            if (!member.empty()) {
                std::cout << wb::local::make_group_member(server.db(), member[0], member[1], member[2],
                                                          std::stoll(member[3]))
                          << std::endl;
                return 0;
            }
            if (!reset.empty()) {
                if (reset[1].empty() ||
                    !wb::local::reset_password(server.db(), reset[0], wb::md5_hex(reset[1] + salt))) {
                    std::cerr << "local-server: there is no learner with the address " << reset[0]
                              << ", or the password is empty\n";
                    return 1;
                }
                return 0;
            }
            if (!leaver.empty()) {
                wb::local::remove_from_device_group(server.db(), leaver[0], std::stoll(leaver[1]));
                return 0;
            }
            if (withdrawn != 0) {
                std::cout << wb::local::withdraw_device_keys(server.db(), withdrawn) << std::endl;
                return 0;
            }
            if (!report.empty()) {
                for (const std::string& line : wb::local::observer_report(server.db(), report))
                    std::cout << line << '\n';
                return 0;
            }
            if (!observer.empty()) {
                wb::local::make_observer(server.db(), observer[0], observer[1], observer[2]);
                return 0;
            }
            if (!answer.empty()) {
                const auto id = wb::local::answer_observer_request(server.db(), answer[0], std::stoll(answer[1]),
                                                                   answer[2] == "yes");
                if (id == 0) {
                    std::cerr << "local-server: that learner has no request to that observer waiting\n";
                    return 1;
                }
                std::cout << id << std::endl;
                return 0;
            }
            if (!seat.empty()) {
                wb::local::make_school_seat(server.db(), seat[0], seat[1]);
                return 0;
            }
            if (make_group) {
                std::cout << wb::local::make_device_group(server.db()) << std::endl;
                return 0;
            }
            const auto id = wb::local::post_inbox_message(server.db(), std::stoll(message[0]), std::stoi(message[1]),
                                                          message[2], wb::Json::parse(detail));
            std::cout << id << std::endl;
            return 0;
        } catch (const std::exception& error) {
            std::cerr << "local-server: " << error.what() << '\n';
            return 1;
        }
    }

    // Blocked before any thread starts, so that only sigwait receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        wb::local::LocalServer server(data);
        const wb::local::LoopbackServer loopback(server, port);
        std::cout << loopback.url() << std::endl;
        int received = 0;
        sigwait(&stop_signals, &received);
    } catch (const std::exception& error) {
        std::cerr << "local-server: " << error.what() << '\n';
        return 1;
    }
}
