#pragma once

#include "data/packages/package_store.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"

#include <deque>

namespace wb {

/// Keeps the content under extracted/ complete and up to date. It first checks what the device holds, and unpacks what
/// is missing, a step of a package a frame; then it asks the server for newer packages and downloads them.
class _package : public Kind<_package> {
public:
    enum Event { compare_versions = 0, check_packages = 1, retry = 3, check_manifests = 4, start_downloads = 15 };

    bool package_extracted = false; ///< Everything is extracted and verified.
    bool xml_loaded = false;        ///< The databases inside the packages are open.
    int packages_left = 0;
    std::string packages_content; ///< The JSON that "get_content_package.php" answered.
    bool force_download = false;
    bool force_extract = false;
    bool need_download_notif = false; ///< The next check shows the loading popup while the server is asked.

    bool is_busy() const { return stage != Stage::idle; }

    /// Opens the loading popup if there is still something to unpack or download.
    void show_progress();

private:
    enum class Stage { idle, unpacking, awaiting_start_up, asking, downloading };

    struct Download {
        PackageVersion package;
        std::string link;
    };

    void on_create() override;
    void on_step() override;
    void on_user_event(int event) override;

    void check_again();
    void start_unpacking();
    void unpack_next();
    void ask_server();
    void queue_downloads();
    void download_next();
    void take_up(const HttpResponse& response);

    void open_popup();
    void use_new_content();
    void finish(std::string problem_key = {});
    void report(const std::string& problem_key);

    Stage stage = Stage::idle;
    std::deque<std::string> unchecked;
    std::optional<PackageUpkeep> upkeep; ///< Of the first of them, a step a frame.
    std::deque<Download> downloads;
    int packages_in_run = 0;
    bool content_changed = false;
    DelayedCall answer_time_out;
    DelayedCall report_due;
    Ref<> popup;
};

} // namespace wb
