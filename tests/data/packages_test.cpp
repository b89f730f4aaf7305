/*
 * Exercises the package code from both ends: content shipped with the game, unpacked through
 * ensure_package or one PackageUpkeep step after another, and archives offered by a server, taken
 * through install_download or a full download. The shared rule is that an archive is checked
 * before the old folder gives way, so a refusal leaves the earlier files readable. Results are
 * read from the extracted folder, from the version records and from the dialogs. The helper
 * classes supply the failures: a content folder with one altered archive, an HTTP layer that never
 * finishes an archive, and a loopback server for real transfers.
 */
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/packages/_package.hpp"
#include "drive/scratch_folder.hpp"
#include "local_server/loopback_server.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/platform.hpp"
#include "support/front_door.hpp"
#include "support/online.hpp"
#include "support/stage.hpp"
#include "support/zip.hpp"
#include "ui/dialogs/p_loading_gui.hpp"
#include "ui/fwd.hpp"

#include <set>

namespace wb {
namespace {

constexpr const char* flag = "extracted/locs/flags/en.png";

TEST(Packages, AreUnpackedAgainOnlyWhenDamagedOrChanged)
{
    Driver drive(empty_stage());
    EXPECT_EQ(ensure_package("locs", false), PackageState::unpacked);
    // The records must be on disk before the restart, because the next run judges the package by
    // them.
    save_package_records();
    drive.restart();
    EXPECT_EQ(ensure_package("locs", false), PackageState::intact);

    const auto picture = files().read(flag);
    // The file is emptied, not removed, so a check that only asks whether it exists would miss the
    // damage.
    files().write(flag, "");
    EXPECT_EQ(ensure_package("locs", false), PackageState::unpacked);
    EXPECT_EQ(files().read(flag), picture);

    // Here the files are intact and only the recorded checksum differs, which alone has to cause a
    // new unpacking.
    xmlSetData(xmlFromFile("versions.xml"), "root.R1.packages.locs.shipped_checksum", "of an older game");
    EXPECT_EQ(ensure_package("locs", false), PackageState::unpacked);
}

/// The steps are small enough for a frame each, which keeps the splash moving as it is unpacked and verified.
TEST(Packages, TheLargestPackageIsUnpackedAndVerifiedAStepAtATime)
{
    const Driver drive(empty_stage());
    PackageUpkeep unpacking("qr_all", false);
    EXPECT_FALSE(files().exists("extracted/qr_all"));
    int steps = 0;
    std::optional<PackageState> outcome;
    // step() returns an empty optional while work remains. The call that yields the outcome is
    // counted too, so more than 5 means at least six calls.
    for (; !outcome; ++steps) {
        outcome = unpacking.step();
        if (!outcome) {
            EXPECT_FALSE(files().exists("extracted/qr_all/manifest.txt")) << "the folder comes whole";
        }
    }
    EXPECT_EQ(outcome, PackageState::unpacked);
    EXPECT_GT(steps, 5) << "the archive is read, checked and unpacked, then its files are checked and written";

    const std::string manifest = files().read("extracted/qr_all/manifest.txt").value();
    // A manifest line is 32 hex digits of MD5, a space and the path, so the path starts at index
    // 33.
    const std::string first_listed = split_pieces(manifest, "\r\n").front().substr(33);
    const std::string content = files().read("extracted/qr_all/" + first_listed).value();
    PackageUpkeep verifying("qr_all", false);
    // Starts at 1 because the call that ends the loop never reaches the increment.
    int checks = 1;
    while (!(outcome = verifying.step())) ++checks;
    EXPECT_EQ(outcome, PackageState::intact);
    EXPECT_GT(checks, 1);
    files().write("extracted/qr_all/" + first_listed, "");
    EXPECT_EQ(ensure_package("qr_all", false), PackageState::unpacked) << "a file checked in the last step";
    EXPECT_EQ(files().read("extracted/qr_all/" + first_listed), content);
}

TEST(Packages, ABadArchiveChangesNothing)
{
    const Driver drive(empty_stage());
    ensure_package("locs", false);
    const std::string sound = make_package({{"a.txt", "a"}});
    // In turn: a path that climbs out of the folder, a zip cut in half, a manifest with the digest
    // of "b" for a file holding "a", and no bytes at all. Each is offered with the digest of its
    // own bytes, so the refusal has to come from looking inside.
    for (const std::string& archive :
         {make_package({{"../../escaped.txt", "x"}}), sound.substr(0, sound.size() / 2),
          make_package({{"a.txt", "a"}, {"manifest.txt", md5_hex("b") + " a.txt"}}), std::string()})
        EXPECT_FALSE(install_download({"locs", 2, md5_hex(archive)}, archive));
    // The reverse case: the archive is sound, but the announced digest belongs to other bytes.
    EXPECT_FALSE(install_download({"locs", 2, md5_hex("something else")}, sound));
    EXPECT_FALSE(files().exists("escaped.txt"));
    EXPECT_EQ(ensure_package("locs", false), PackageState::intact);
}

/// The shipped content, but with one byte of one package's archive changed.
class SpoiltContent {
public:
    explicit SpoiltContent(const std::string& package)
    {
        namespace fs = std::filesystem;
        const fs::path shipped = shipped_content_folder();
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "packages")
                fs::create_symlink(entry, folder.path() / entry.path().filename());
        // A real folder, unlike its linked siblings: through a link, the altered copy would be
        // written into the shipped content itself.
        fs::create_directory(folder.path() / "packages");
        for (const auto& entry : fs::directory_iterator(shipped / "packages")) {
            const fs::path copy = folder.path() / "packages" / entry.path().filename();
            // The stem is compared, so "prologue" matches the archive whatever its extension.
            if (entry.path().stem() != package) {
                fs::create_symlink(entry, copy);
                continue;
            }
            std::string archive = read_file(entry).value();
            // Flipping the lowest bit of the middle byte keeps the length, so a comparison of
            // sizes would not notice. The archive must not be empty.
            archive[archive.size() / 2] ^= 1;
            Files(copy.parent_path(), {}).write(copy.filename().string(), archive);
        }
    }

    const std::filesystem::path& path() const { return folder.path(); }

private:
    // Owns the links and the altered copy; path() refers into it, so the object has to outlive
    // whatever reads the content.
    ScratchFolder folder;
};

TEST(Packages, AShippedArchiveThatFailsItsDigestIsReportedAndTheOthersStillServe)
{
    // Both folders are declared before the driver, so they are destroyed after it; the equip
    // lambda also holds them by reference.
    const SpoiltContent content("prologue");
    const ScratchFolder home;
    Driver drive({.home = home.path(), .equip = [&](Platform& platform) {
                      platform.files = std::make_shared<Files>(home.path(), content.path());
                  }});
    drive.until_text("could not be unpacked");
    EXPECT_FALSE(the<_package>().package_extracted);
    EXPECT_EQ(the<_package>().packages_left, 1);
    const Xml& versions = the<_meta>().file_versions;
    EXPECT_EQ(xml_int(versions, "root.R1.packages.prologue.verified"), 0);
    EXPECT_EQ(xml_int(versions, "root.R1.packages.locs.verified"), 1);
    EXPECT_FALSE(files().exists("extracted/prologue"));

    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    // The first dialog has to be gone before the text is awaited again, or its own words would
    // satisfy the wait and the second attempt would go untested.
    drive.gone<btn_gui_yes>();
    drive.until_text("could not be unpacked");
    EXPECT_EQ(the<_package>().packages_left, 1);
}

/// Passes everything on, but tells of a quarter of each archive and then no more.
class StallingHttp : public Http {
public:
    explicit StallingHttp(std::shared_ptr<Http> inner) : inner(std::move(inner)) {}

    void send(int id, HttpRequest request) override
    {
        // A response carries only the id, so the archives have to be recognised here, while the
        // URL is at hand.
        if (request.url.ends_with(".zip")) archives.insert(id);
        inner->send(id, std::move(request));
    }
    void cancel(int id) override { inner->cancel(id); }
    bool busy() const override { return false; }

    /// What the archive's own transfer tells of its progress, and its end, are held back.
    std::vector<HttpResponse> poll() override
    {
        std::vector<HttpResponse> responses = inner->poll();
        for (HttpResponse& response : responses) {
            if (!archives.contains(response.id)) continue;
            // Replaces a finished or failed response as well, so the caller never learns of the
            // end. 1 << 20 of 4 << 20 bytes is the 0.25 that the popup has to show.
            response = {.id = response.id,
                        .status = HttpResponse::Status::receiving,
                        .received_bytes = 1 << 20,
                        .total_bytes = 4 << 20};
        }
        return responses;
    }

private:
    std::shared_ptr<Http> inner;
    std::set<int> archives;
};

class PackageProgress : public OnlineTest {};

TEST_F(PackageProgress, ShowsWhileTheFrontDoorWaits)
{
    server.publish("extra.zip", make_package({{"a.txt", "a"}}));
    server.set("packages", R"({"extra": {"ver_id": 1, "checksum": "", "link": "files/extra.zip"}})");
    server.misbehave("files/extra.zip", {.delay = 6s});
    DriverOptions options = online();
    // The capture copies the earlier equip before the member is overwritten; it runs first, so
    // that the HTTP object it leaves in place is the one that gets wrapped.
    options.equip = [connect = options.equip](Platform& platform) {
        connect(platform);
        platform.http = std::make_shared<StallingHttp>(platform.http);
    };
    Driver drive(options);
    const auto popup = drive.until<p_loading_gui>();
    drive.wait(3s);
    drive.shot("package_download.png");
    EXPECT_EQ(popup->current_progress, 0.25);
    EXPECT_EQ(popup->total_progress, 4);
    EXPECT_FALSE(is_at_front_door());
}

/// Over real HTTP.
class PackageDownload : public OnlineTest {
protected:
    void offer(int version, const std::string& text)
    {
        offer_archive(version, make_package({{"words/news.txt", text}}));
    }

    void offer_archive(int version, const std::string& archive)
    {
        server.publish("extra.zip", archive);
        // Doubled braces come out of fmt as single ones. The checksum is taken from the very bytes
        // published, so a mismatch can only arise on the way.
        server.set("packages",
                   fmt::format(R"({{"extra": {{"ver_id": {}, "checksum": "{}", "link": "{}files/extra.zip"}}}})",
                               version, md5_hex(archive), loopback.url()));
    }

    // A missing file gives an empty string, so a comparison fails with a readable message instead
    // of an exception.
    static std::string news() { return files().read("extracted/extra/words/news.txt").value_or(""); }

    // The server belongs to the base class, so it is built before the loopback and outlives it.
    local::LoopbackServer loopback{server};
};

TEST_F(PackageDownload, IsVerifiedAndACorruptOneLeavesTheOldContent)
{
    offer(1, "first");
    Driver drive({.server = loopback.url()});
    reach_front_door(drive);
    EXPECT_EQ(news(), "first");
    EXPECT_EQ(xml_int(the<_meta>().file_versions, "root.R1.packages.extra.verified"), 1);

    drive.restart();
    reach_front_door(drive);
    // Still one request after two starts: a version already installed is not fetched again.
    EXPECT_EQ(requests_to("files/extra.zip"), 1);

    offer(2, "second");
    // Only one transfer is garbled, so the retry after the tap on yes receives the sound archive.
    server.misbehave("files/extra.zip", {.kind = Mischief::garble, .times = 1});
    drive.restart();
    reach_front_door(drive);
    drive.until_text("did not finish");
    EXPECT_EQ(news(), "first");
    // The old content still serves, so a failed update counts as extracted, unlike a shipped
    // package that never unpacked.
    EXPECT_TRUE(the<_package>().package_extracted);

    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    // The popup has to be seen first; waiting only for its absence could succeed before the retry
    // began.
    drive.until<p_loading_gui>();
    drive.gone<p_loading_gui>();
    EXPECT_EQ(news(), "second");
}

TEST_F(PackageDownload, AnArchiveThatUnpacksToMoreThanItsManifestOrAnyPackageIsRefused)
{
    offer(1, "first");
    Driver drive({.server = loopback.url()});
    reach_front_door(drive);
    const std::string zeros(80 << 20, '\0');
    // The manifest is given by hand and lists only news.txt, so the 1000 bytes of more.txt are in
    // the archive but unannounced.
    const std::string unlisted = make_package({{"manifest.txt", md5_hex("second") + " words/news.txt\n"},
                                               {"words/news.txt", "second"},
                                               {"words/more.txt", std::string(1000, 'x')}});
    // Both go out as version 2 with a correct checksum. The first is refused and never installed,
    // so the second is still news to the game.
    for (const std::string& archive : {make_package({{"words/news.txt", "second"}, {"zeros.bin", zeros}}), unlisted}) {
        offer_archive(2, archive);
        drive.restart();
        reach_front_door(drive);
        drive.until_text("did not finish");
        EXPECT_EQ(news(), "first");
        EXPECT_FALSE(files().exists("extracted/extra/zeros.bin") || files().exists("extracted/extra/words/more.txt"));
        // The working folder has to go after a refusal too, not just after a success.
        EXPECT_FALSE(files().exists("extracted/.unpacking"));
    }
}

} // namespace
} // namespace wb
