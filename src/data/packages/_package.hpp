#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Keeps the content under extracted/ complete and up to date, from the shipped packages and from the server's.
class _package : public Kind<_package> {
public:
    enum Event { compare_versions = 0, check_packages = 1, retry = 3, check_manifests = 4, start_downloads = 15 };

    bool package_extracted = false; ///< Everything is extracted and verified.
    bool xml_loaded = false;        ///< The databases inside the packages are open.
    int packages_left = 0;
    bool force_download = false;
    bool force_extract = false;
    bool need_download_notif = false; ///< The next check shows the loading popup.
    std::string packages_content;     ///< The server's JSON: package name to "ver_id", "checksum" and "link".

private:
    void on_create() override;
};

} // namespace wb
