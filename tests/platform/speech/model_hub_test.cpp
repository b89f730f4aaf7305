/*
 * Checks fetching a model into an on-disk cache, against an HTTP server that runs on loopback
 * inside the test process. FakeHub answers with the commit and hash headers that decide where
 * files are stored and whether they are accepted, and it records the ranges asked for and the
 * bytes sent. Tests can therefore tell a download from a cache hit or a resumed one. Each
 * ModelHubs test starts with its own server and an empty cache; the last test needs neither and
 * checks only how environment variables become settings.
 */
#include "platform/speech/neural/model_hub.hpp"

#include "drive/scratch_folder.hpp"
#include "platform/files.hpp"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <fmt/core.h>

#include <array>
#include <fstream>
#include <thread>

namespace wb {
namespace {

constexpr const char* commit = "0123456789abcdef0123456789abcdef01234567";

std::string hex_digest(std::string_view bytes, const EVP_MD* kind)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, kind, nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string sha256(std::string_view bytes)
{
    return hex_digest(bytes, EVP_sha256());
}

/// A hub on loopback serving one model, owner/model, with a small file and a large one that it names by SHA-256.
class FakeHub {
public:
    std::map<std::string, std::string> files{{"config.json", "{\"small\": true}"},
                                             {"model.safetensors", std::string(300'000, 'w') + "end"}};
    std::string served_instead; ///< What a hub that spoils the large file sends in its place.
    std::vector<std::string> ranges_asked;
    // Atomic because the server's threads add to it while the test's thread reads it.
    std::atomic<std::size_t> bytes_sent = 0;

    FakeHub()
    {
        server.Get(
            R"(/owner/model/resolve/main/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                const auto file = files.find(request.matches[1]);
                if (file == files.end()) {
                    response.status = 404;
                    return;
                }
                response.set_header("X-Repo-Commit", commit);
                const bool large = file->first.ends_with(".safetensors");
                // The hash is always that of the true file, even when served_instead replaces the
                // body; that mismatch is what the corrupt download test relies on. Large files are
                // named by SHA-256 and small ones by git's blob hash.
                response.set_header("ETag", "\"" + (large ? sha256(file->second) : git_hash(file->second)) + "\"");
                // The server library routes HEAD requests to this handler too. They leave before
                // anything is counted, so the counters cover content only.
                if (request.method == "HEAD") {
                    response.set_header("Content-Length", std::to_string(file->second.size()));
                    return;
                }
                if (request.has_header("Range")) ranges_asked.push_back(request.get_header_value("Range"));
                const std::string& body = large && !served_instead.empty() ? served_instead : file->second;
                std::size_t from = 0;
                // Skips the six characters of "bytes=", and the number ends at the dash:
                // "bytes=200000-" gives 200000.
                if (request.has_header("Range")) from = std::stoul(request.get_header_value("Range").substr(6));
                bytes_sent += body.size() - from;
                // The whole body is handed over even for a range, as the server library cuts out
                // the part asked for.
                response.set_content(body, "application/octet-stream");
            });
        // Binding comes before the thread starts, so the port is known to address() and
        // connections have somewhere to go. Letting the system choose it keeps tests that run side
        // by side apart.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeHub()
    {
        // Stopping makes the listening call return, without which the join would wait forever; a
        // thread still joinable when destroyed would end the process.
        server.stop();
        thread.join();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }

    static std::string git_hash(const std::string& bytes)
    {
        // Git hashes a blob with a header in front: the word, the length in decimal and a zero
        // byte. The zero is added as a char, since in a string literal it would end the text.
        return hex_digest("blob " + std::to_string(bytes.size()) + '\0' + bytes, EVP_sha1());
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class ModelHubs : public testing::Test {
protected:
    ModelHubs()
    {
        hub.address = fake.address();
        hub.cache = folder.path() / "hub";
        hub.connect_seconds = 5;
        hub.stall_seconds = 5;
    }

    const std::vector<std::string> names{"config.json", "model.safetensors"};
    FakeHub fake;
    ScratchFolder folder;
    ModelHub hub;
};

TEST_F(ModelHubs, AModelIsFetchedIntoTheHubClientsOwnLayoutAndThenUsedFromIt)
{
    std::vector<FetchProgress> told;
    const FetchResult fetched =
        fetch_model(hub, "owner/model", names, [&](const FetchProgress& progress) { told.push_back(progress); });
    ASSERT_EQ(fetched.outcome, Fetched::ready);
    const std::filesystem::path model = hub.cache / "models--owner--model";
    EXPECT_EQ(fetched.folder, model / "snapshots" / commit);
    EXPECT_EQ(read_file(model / "refs" / "main"), commit);
    for (const auto& [name, bytes] : fake.files) {
        EXPECT_EQ(read_file(fetched.folder / name), bytes) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(fetched.folder / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(model / "blobs" / sha256(fake.files["model.safetensors"])));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().received, told.back().total);
    // The total spans both files: 300'000 letters and "end" make 300'003, and the 15 bytes of
    // config.json bring it to 300'018.
    EXPECT_EQ(told.back().total, 300'003 + fake.files["config.json"].size());

    // A second fetch finds it all there and sends nothing more.
    const std::size_t sent = fake.bytes_sent;
    EXPECT_EQ(fetch_model(hub, "owner/model", names).outcome, Fetched::ready);
    EXPECT_EQ(fake.bytes_sent, sent);
    EXPECT_EQ(cached_model(hub, "owner/model", names), fetched.folder);
}

TEST_F(ModelHubs, ABrokenDownloadResumesWhereItStopped)
{
    const std::string& large = fake.files["model.safetensors"];
    const std::filesystem::path blobs = hub.cache / "models--owner--model" / "blobs";
    std::filesystem::create_directories(blobs);
    // The partial file carries the hash the hub will name, which is how the fetch finds it. The
    // stream is a temporary, so it is closed and its bytes written before the fetch begins.
    std::ofstream(blobs / (sha256(large) + ".incomplete"), std::ios::binary) << large.substr(0, 200'000);

    const FetchResult fetched = fetch_model(hub, "owner/model", names);
    ASSERT_EQ(fetched.outcome, Fetched::ready);
    EXPECT_EQ(read_file(fetched.folder / "model.safetensors"), large);
    EXPECT_THAT(fake.ranges_asked, testing::ElementsAre("bytes=200000-"));
    EXPECT_EQ(fake.bytes_sent, 100'003 + fake.files["config.json"].size());
}

TEST_F(ModelHubs, WhatDoesNotHaveTheHashTheHubNamesIsRefusedAndNotKept)
{
    // As long as the true file, so that only the hash can give it away and not the size.
    fake.served_instead = std::string(300'003, 'x');
    EXPECT_EQ(fetch_model(hub, "owner/model", names).outcome, Fetched::corrupt);
    EXPECT_EQ(cached_model(hub, "owner/model", names), std::nullopt);
    const std::filesystem::path blobs = hub.cache / "models--owner--model" / "blobs";
    // Matching by prefix covers the finished blob as well as a leftover ".incomplete" one, which a
    // later fetch would try to resume.
    for (const auto& entry : std::filesystem::directory_iterator(blobs))
        EXPECT_FALSE(entry.path().filename().string().starts_with(sha256(fake.files["model.safetensors"])))
            << entry.path();
}

TEST_F(ModelHubs, OfflineOrUnreachableTheCacheServesAndWithoutItTheFetchSaysWhy)
{
    // These failures have to come before the successful fetch below, while the cache is still
    // empty; afterwards the same two hubs succeed from the cache.
    ModelHub offline = hub;
    offline.offline = true;
    EXPECT_EQ(fetch_model(offline, "owner/model", names).outcome, Fetched::offline);
    ModelHub unreachable = hub;
    unreachable.address = "http://127.0.0.1:9"; // Nothing listens there.
    EXPECT_EQ(fetch_model(unreachable, "owner/model", names).outcome, Fetched::unreachable);
    EXPECT_EQ(fetch_model(hub, "owner/missing", names).outcome, Fetched::unknown);
    EXPECT_EQ(fetch_model(hub, "../../etc", names).outcome, Fetched::unknown);

    ASSERT_EQ(fetch_model(hub, "owner/model", names).outcome, Fetched::ready);
    EXPECT_EQ(fetch_model(offline, "owner/model", names).outcome, Fetched::ready);
    EXPECT_EQ(fetch_model(unreachable, "owner/model", names).outcome, Fetched::ready);
}

TEST(ModelHub, TheEnvironmentNamesTheHubAndItsCacheAsTheHubsOwnClientReadsIt)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::string address, cache;
        bool offline;
    };
    // HF_HUB_CACHE is taken as it stands and wins over HF_HOME, which gets "/hub" added and wins
    // over HOME. The endpoint loses its trailing slash, and an offline value of "0" means online.
    const std::vector<Case> cases{
        {{{"HOME", "/h"}}, "https://huggingface.co", "/h/.cache/huggingface/hub", false},
        {{{"HOME", "/h"}, {"HF_HOME", "/hf"}, {"HF_HUB_OFFLINE", "1"}}, "https://huggingface.co", "/hf/hub", true},
        {{{"HF_HOME", "/hf"}, {"HF_HUB_CACHE", "/c"}, {"HF_ENDPOINT", "http://mirror/"}, {"HF_HUB_OFFLINE", "0"}},
         "http://mirror",
         "/c",
         false},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::optional<std::string>> saved;
        for (const char* name :
             {"HOME", "HF_HOME", "HF_HUB_CACHE", "HF_ENDPOINT", "HF_HUB_OFFLINE", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string at once, since the pointer from getenv may not outlive the
            // setenv that follows.
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            if (c.variables.contains(name))
                setenv(name, c.variables.at(name).c_str(), 1);
            else
                unsetenv(name);
        }
        const ModelHub hub = ModelHub::from_environment();
        EXPECT_EQ(hub.address, c.address);
        EXPECT_EQ(hub.cache, c.cache);
        EXPECT_EQ(hub.offline, c.offline);
        // Puts back what was there, unsetting what was unset, so that later tests in this process
        // see the machine's own settings. The checks above are EXPECT and not ASSERT, so a failed
        // one still gets here.
        for (const auto& [name, value] : saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
}

} // namespace
} // namespace wb
