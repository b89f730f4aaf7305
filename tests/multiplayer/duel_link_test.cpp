#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "multiplayer/_async_TCP.hpp"
#include "multiplayer/duel_responders.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/session_link_listener.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "player/_player.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"
#include "support/learner.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <thread>

namespace wb {
namespace {

using testing::HasSubstr;

/// A duel game that notes what its opponent does, and writes what the test gives it.
class practice_duel : public Kind<practice_duel>, public duel_window {
public:
    int matched = 0;
    int bot_ready = 0;
    nlohmann::json own;
    nlohmann::json opponent;
    int polls = 0;
    std::vector<int> events; ///< What the dialogs told it.

    int duel_game() const override { return 7; }
    std::string duel_difficulty() const override { return "1.1"; }
    void duel_matched() override { ++matched; }
    void duel_bot_ready() override { ++bot_ready; }
    void duel_records(const nlohmann::json& mine, const nlohmann::json& theirs) override
    {
        own = mine;
        opponent = theirs;
        ++polls;
    }
    void duel_opponent_pick(const OpponentPick&) override {}
    int duel_exit_event() const override { return 9; }

private:
    void on_user_event(int event) override { events.push_back(event); }
};

/// Has the open dialog answer yes, as its button would, and says what the game heard of it.
std::vector<int> exit_after_yes()
{
    auto& game = the<practice_duel>();
    game.events.clear();
    the<p_gui_user_confirm>().user_event(p_gui_user_confirm::yes_chosen);
    return game.events;
}

/// Keeps the session server's answers that reach it.
class answer_notes : public Kind<answer_notes> {
public:
    std::vector<nlohmann::json> answers;

    static void note(Object& target, const nlohmann::json& answer)
    {
        if (auto* notes = dynamic_cast<answer_notes*>(&target)) notes->answers.push_back(answer);
    }

    /// The last rematch answer of the subtype, or null.
    nlohmann::json rematch(std::string_view subtype) const
    {
        for (auto answer = answers.rbegin(); answer != answers.rend(); ++answer)
            if (answer->value("type", "") == "rematch" && answer->value("subtype", "") == subtype) return *answer;
        return nullptr;
    }
};

/// Keeps the answers that reach it, and names itself the link's responder again once a link that gave up is back, as
/// the duel's result does.
class waiting_notes : public Kind<waiting_notes, answer_notes>, public SessionLinkListener {
public:
    void on_session_link_back() override { async_set_responder(self(), answer_notes::note); }
};

/// Leo and Mia on two devices, one game server and one session server, both on this machine.
class DuelLink : public OnlineTest {
protected:
    DriverOptions player()
    {
        DriverOptions options = online();
        options.session_server = "127.0.0.1:" + std::to_string(listener->port());
        return options;
    }

    void SetUp() override
    {
        leo.emplace(player());
        mia.emplace(player());
        start_in_town(*leo, {.mayor = "Leo"});
        start_in_town(*mia, {.mayor = "Mia"});
    }

    static Ref<practice_duel> open_duel(Driver& drive)
    {
        drive.game();
        const Ref<practice_duel> game = create<practice_duel>();
        const Ref<enemy_player> opponent = create<enemy_player>();
        opponent->_parent = game;
        opponent->mg_index = 7;
        return game;
    }

    /// Steps both games in turn until the condition holds on both.
    void both_until(const std::function<bool()>& condition, std::string_view what, Seconds limit = 40s)
    {
        for (int frame = 0; frame < frames_in(limit); ++frame) {
            bool held = true;
            for (Driver* drive : {&*leo, &*mia}) {
                drive->step();
                held = held && condition();
            }
            if (held) return;
        }
        FAIL() << "never " << what;
    }

    session::SessionServer sessions{session::tokens_of(server)};
    std::optional<session::SessionListener> listener{std::in_place, sessions, 0};
    std::optional<Driver> leo;
    std::optional<Driver> mia;
};

TEST_F(DuelLink, TwoLearnersAreMatchedSeeEachOthersRecordsAndTheSurvivorIsToldOfALostOpponent)
{
    const Ref<practice_duel> leo_game = open_duel(*leo);
    const Ref<practice_duel> mia_game = open_duel(*mia);
    both_until([] { return exists<practice_duel>() && the<practice_duel>().matched == 1; }, "matched");

    mia->game();
    const std::int64_t session = the<enemy_player>().opponent().session_id;
    EXPECT_EQ(the<enemy_player>().opponent().name, "Leo");
    EXPECT_FALSE(the<enemy_player>().is_bot());
    const bool mia_hosts = mia_game->is_host;
    leo->game();
    EXPECT_EQ(the<enemy_player>().opponent().name, "Mia");
    EXPECT_EQ(the<enemy_player>().opponent().session_id, session);
    EXPECT_NE(leo_game->is_host, mia_hosts) << "exactly one side is host";

    // The same confirmations, seen on many polls, start the duel once.
    both_until([] { return the<practice_duel>().polls >= 4; }, "polled");
    both_until([] { return the<practice_duel>().matched == 1; }, "still once");

    leo->game();
    send_session_record({{"data_type", "round_ready"}, {"round", 1}, {"picked", "a & b = c"}});
    both_until(
        [] {
            const practice_duel& game = the<practice_duel>();
            const nlohmann::json& record = the<enemy_player>().opponent().name == "Leo" ? game.opponent : game.own;
            return record_kind(record) == "round_ready" && record.value("picked", "") == "a & b = c";
        },
        "the record on both sides");

    mia.reset();
    leo->until([] { return exists<p_gui_user_confirm>(); }, "the dropped dialog", 30s);
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_opponent_dropped"));
    EXPECT_EQ(exit_after_yes(), std::vector{9});
}

// A record that the link may not send, the server having lost her login, ends her duel once she has read why; the other
// learner's duel is left alone.
TEST_F(DuelLink, ARecordThatCannotGoOutEndsTheDuelOfHerWhoSentIt)
{
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return exists<practice_duel>() && the<practice_duel>().matched == 1; }, "matched");
    leo->game();
    global().login_token.clear();
    send_session_record({{"data_type", "round_ready"}, {"round", 1}, {"picked", "a & b = c"}});
    leo->until([] { return exists<p_gui_user_confirm>(); }, "the dialog", 10s);
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_connection_broke"));
    EXPECT_EQ(exit_after_yes(), std::vector{9});
    mia->step();
    EXPECT_FALSE(exists<p_gui_user_confirm>());
}

// Learners who take turns on one tablet without a duel: the first logout closes the link's socket, and the next has
// none to close and nothing to warn of.
using SessionLinkLogout = OnlineTownTest;

TEST_F(SessionLinkLogout, TwoLearnersInTurnLogOutWithoutAWarning)
{
    testing::internal::CaptureStderr();
    log_out(drive);
    start_in_town(drive, {.mayor = "Ben"});
    log_out(drive);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("no socket to destroy"), std::string::npos) << warnings;
    EXPECT_EQ(the<_async_TCP>().socket, 0);
}

TEST_F(DuelLink, ARematchOfferIsAcceptedOnceAndRefusedOnce)
{
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return the<practice_duel>().matched == 1; }, "matched");
    mia->game();
    const std::int64_t finished = the<enemy_player>().opponent().session_id;
    const UserId mia_id = the<_player>().iUID;
    leo->game();
    const UserId leo_id = the<_player>().iUID;

    for (const bool accept : {true, false}) {
        for (Driver* drive : {&*leo, &*mia}) {
            drive->game();
            the<enemy_player>().alarm[enemy_player::session_poll_alarm] = alarm_off;
            destroy_all<answer_notes>();
            async_set_responder(create<answer_notes>(), answer_notes::note);
        }
        leo->game();
        async_rematch_request(finished, answer_notes::note);
        both_until([] { return !the<answer_notes>().rematch("request").is_null(); }, "the offer on both sides");
        const nlohmann::json offer = the<answer_notes>().rematch("request"); // Mia's: she is stepped last.
        EXPECT_FALSE(offer.contains("is_valid"));
        EXPECT_EQ(offer["user_id_requester"], leo_id);
        leo->game();
        const nlohmann::json own = the<answer_notes>().rematch("request");
        EXPECT_TRUE(own.contains("is_valid"));
        EXPECT_EQ(own["session_id"], offer["session_id"]);
        EXPECT_NE(offer["session_id"], finished);

        mia->game();
        async_rematch_respond(offer["session_id"].get<std::int64_t>(), accept, answer_notes::note);
        const char* const answer = accept ? "accept" : "reject";
        both_until([answer] { return !the<answer_notes>().rematch(answer).is_null(); }, answer);
        for (Driver* drive : {&*leo, &*mia}) {
            drive->game();
            const nlohmann::json got = the<answer_notes>().rematch(answer);
            if (accept) {
                EXPECT_EQ(got["session_id"], offer["session_id"]);
                EXPECT_EQ(got["host_user_id"], leo_id) << "the one who offered hosts";
            } else {
                EXPECT_EQ(got.contains("is_valid"), the<_player>().iUID == mia_id);
            }
        }
    }
}

TEST_F(DuelLink, ADownSessionServerLeavesTheBotAfterFiveAttempts)
{
    listener.reset();
    const Ref<practice_duel> game = open_duel(*leo);
    leo->until([&] { return game->bot_ready == 1; }, "the bot", 20s);
    EXPECT_TRUE(the<enemy_player>().is_bot());
    EXPECT_FALSE(the<enemy_player>().opponent().name.empty());
    EXPECT_TRUE(the<_async_TCP>()._stop_listening_to_server);
    EXPECT_TRUE(the<_async_TCP>().scheduled_calls_list.empty());
}

// A link that gave up while the server was away hears the next request it is asked, though no duel begins: a friend's
// challenge answered from the town after the outage.
TEST_F(DuelLink, AfterAnOutageTheNextRequestConnectsAndIsHeard)
{
    const int port = listener->port();
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return the<practice_duel>().matched == 1; }, "matched");

    // The server goes away mid-duel: both links give up and both games go on against the bot.
    listener.reset();
    both_until([] { return the<practice_duel>().bot_ready == 1; }, "the bot on both sides");
    leo->game();
    EXPECT_TRUE(the<_async_TCP>()._stop_listening_to_server);
    destroy_all<practice_duel>();
    destroy_all<enemy_player>();
    listener.emplace(sessions, port);

    const Ref<answer_notes> notes = create<answer_notes>();
    async_login(notes, answer_notes::note);
    leo->until([&] { return !notes->answers.empty(); }, "the login's answer", 10s);
    EXPECT_EQ(notes->answers.front()["type"], "login");
    EXPECT_EQ(notes->answers.front()["done"], 1);
}

// Links that gave up while the server was away come back by themselves and log in again once it is back, without
// being asked anything, and tell whoever waits for the server's word, as the duel's result does: a rematch that one
// learner asks for then reaches the other, who is online.
TEST_F(DuelLink, AfterAnOutageBothComeBackByThemselvesAndARematchReachesTheOther)
{
    const int port = listener->port();
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return the<practice_duel>().matched == 1; }, "matched");
    leo->game();
    const std::int64_t finished = the<enemy_player>().opponent().session_id;
    for (Driver* drive : {&*leo, &*mia}) {
        drive->game();
        create<waiting_notes>();
    }

    listener.reset();
    both_until([] { return the<practice_duel>().bot_ready == 1; }, "the bot on both sides");
    listener.emplace(sessions, port);
    both_until(
        [] {
            const _async_TCP& link = the<_async_TCP>();
            return link.logged_in && !link.own_login_due && !link._stop_listening_to_server;
        },
        "both logged in again, and heard", 20s);

    leo->game();
    async_rematch_request(finished, answer_notes::note);
    both_until([] { return !the<answer_notes>().rematch("request").is_null(); }, "the offer on both sides");
    for (Driver* drive : {&*leo, &*mia}) {
        drive->game();
        EXPECT_EQ(the<answer_notes>().rematch("request").value("message", ""), "");
    }
}

// An answer to a login that the duel did not ask for, which an earlier login or the server may send at any time, leaves
// a healthy duel alone; the answer to the login it asked for after the server lost it still decides.
TEST_F(DuelLink, OnlyTheLoginTheDuelAskedForDecidesWhetherItGoesOn)
{
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return the<practice_duel>().matched == 1; }, "matched");
    leo->game();
    const TcpResponder responder = async_get_responder_script(7);
    const nlohmann::json refused = {{"module", "auth"}, {"type", "login"}, {"done", 0}};
    responder(the<enemy_player>(), refused);
    both_until([] { return the<practice_duel>().polls >= 4; }, "polled on");
    leo->game();
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "a stray answer ends nothing";

    responder(the<enemy_player>(), {{"module", "auth"}, {"type", "request"}, {"done", 0}});
    responder(the<enemy_player>(), refused);
    leo->step();
    ASSERT_TRUE(exists<p_gui_user_confirm>());
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_connection_broke"));
}

/// Sends lines to the session server as a connection of its own would, and reads what comes back.
int say_to_session_server(int port, const std::vector<std::string>& lines)
{
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    char buffer[4096];
    for (const std::string& line : lines) {
        const std::string sent = line + "\n";
        ::send(client, sent.data(), sent.size(), 0);
        ::recv(client, buffer, sizeof buffer, 0);
    }
    return client;
}

// A second connection with Mia's token writes nonsense over her record and then nothing more: neither side can go on,
// and both are told that the duel is over, once, instead of waiting for ever.
TEST_F(DuelLink, ADuelWhoseRecordsStopMakingSenseOrChangingEndsForBoth)
{
    open_duel(*leo);
    open_duel(*mia);
    both_until([] { return the<practice_duel>().matched == 1; }, "matched");
    mia->game();
    const std::string token = global().login_token;
    const std::int64_t session = the<enemy_player>().opponent().session_id;
    const int intruder = say_to_session_server(
        listener->port(), {"module=auth&type=login&token=" + token,
                           "module=session&type=setData&session_id=" + std::to_string(session) +
                               "&data={\"data_type\":\"no_such_step\",\"round\":99}&dataType=personal"});
    ASSERT_GE(intruder, 0);

    both_until([] { return exists<p_gui_user_confirm>(); }, "the message on both sides",
               enemy_player::stalled_duel + 10s);
    for (Driver* drive : {&*leo, &*mia}) {
        drive->game();
        EXPECT_EQ(count<p_gui_user_confirm>(), 1);
        EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_opponent_dropped"));
        EXPECT_EQ(exit_after_yes(), std::vector{9});
    }
    ::close(intruder);
}

/// A server of one connection that sends its answers cut as the test says, and keeps what it hears.
class ChoppyServer {
public:
    explicit ChoppyServer(std::vector<std::string> pieces)
    {
        listening = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listening, 1);
        socklen_t size = sizeof address;
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        worker = std::thread([this, pieces = std::move(pieces)] {
            const int client = ::accept(listening, nullptr, nullptr);
            char buffer[4096];
            const ssize_t first = ::recv(client, buffer, sizeof buffer, 0); // The login.
            if (first > 0) hear(buffer, first);
            for (const std::string& piece : pieces) {
                ::send(client, piece.data(), piece.size(), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            for (ssize_t got; !heard_ping() && (got = ::recv(client, buffer, sizeof buffer, 0)) > 0;) hear(buffer, got);
            ::close(client);
        });
    }
    ~ChoppyServer()
    {
        worker.join();
        ::close(listening);
    }

    int port = 0;

    bool heard_ping() const
    {
        const std::scoped_lock lock(mutex);
        return heard.find("module=ping\n") != std::string::npos;
    }

    std::string first_line() const
    {
        const std::scoped_lock lock(mutex);
        return heard.substr(0, heard.find('\n'));
    }

private:
    void hear(const char* bytes, ssize_t size)
    {
        const std::scoped_lock lock(mutex);
        heard.append(bytes, static_cast<std::size_t>(size));
    }

    mutable std::mutex mutex;
    std::string heard;
    int listening = -1;
    std::thread worker;
};

TEST(SessionLink, AnswersMergedOrSplitAreEachTakenWholeAndAPingIsAnswered)
{
    local::LocalServer server;
    ChoppyServer choppy({R"({"module":"x","type":"a"})"
                         "\n"
                         R"({"module":"x","type":"b"})"
                         "\n"
                         R"({"module":"x",)",
                         R"("type":"c"})"
                         "\n"
                         R"(not json)"
                         "\n"
                         R"({"module":"ping"})"
                         "\n"});
    DriverOptions options = connected_to(server);
    options.session_server = "127.0.0.1:" + std::to_string(choppy.port);
    Driver drive(options);
    start_in_town(drive, {.mayor = "Leo"});
    drive.game();
    const std::filesystem::path log = drive.home() / "test.log";
    log_to_file(log);
    const Ref<answer_notes> notes = create<answer_notes>();
    async_login(notes, answer_notes::note);
    // The pieces come over a real socket, some milliseconds apart, while the game's own clock, not linked, runs as
    // fast as its frames: what they bring is waited for on the wall clock.
    const auto until_in_real_time = [&drive](const std::function<bool()>& done) {
        for (const auto deadline = std::chrono::steady_clock::now() + 10s;
             !done() && std::chrono::steady_clock::now() < deadline;) {
            drive.wait(0.02s);
            std::this_thread::sleep_for(5ms);
        }
        return done();
    };
    ASSERT_TRUE(until_in_real_time([&] { return notes->answers.size() == 3; })) << "three answers";
    // The ping comes last: once the game has answered it, every piece has been read.
    EXPECT_TRUE(until_in_real_time([&] { return choppy.heard_ping(); })) << "the ping's answer";
    drive.wait(1s);
    EXPECT_EQ(notes->answers.size(), 3u) << "the line that is no JSON, and the ping, reach no responder";
    for (std::size_t i = 0; i < notes->answers.size(); ++i)
        EXPECT_EQ(notes->answers[i]["type"], std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(choppy.first_line().find("module=auth&type=login&token="), 0u);
    EXPECT_THAT(read_file(log).value(), HasSubstr(R"({"module":"x","type":"c"})")) << "the answer, whole";
}

} // namespace
} // namespace wb
