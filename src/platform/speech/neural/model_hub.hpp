#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

/// Where models are fetched from and kept, as the hub's own client keeps them, so that a model she already has is used
/// and one fetched here serves her other tools: a folder for each model holding its files' contents by hash
/// (`blobs/`), a folder for each revision naming them (`snapshots/COMMIT/FILE`), and the revision of each branch
/// (`refs/main`).
struct ModelHub {
    std::string address = "https://huggingface.co";
    std::filesystem::path cache;
    bool offline = false;
    double connect_seconds = 10;
    double stall_seconds = 60; ///< A download that receives nothing for that long has failed.

    /// As HF_ENDPOINT, HF_HOME, HF_HUB_CACHE, HF_HUB_OFFLINE, HF_HUB_ETAG_TIMEOUT and HF_HUB_DOWNLOAD_TIMEOUT say, or
    /// the hub client's defaults.
    static ModelHub from_environment();

    /// The folder of the model's files, "owner/name", in the cache.
    std::filesystem::path model_folder(const std::string& model) const;
};

/// How a fetch went.
enum class Fetched {
    ready,       ///< Every file is in the cache, checked against its hash.
    offline,     ///< Not in the cache, and the hub may not be asked.
    unreachable, ///< Not in the cache, and the hub did not answer.
    unknown,     ///< The hub has no such model or file.
    corrupt,     ///< What arrived does not have the hash the hub named; nothing was kept.
    unwritable,  ///< The cache could not be written.
    stopped,
};

struct FetchProgress {
    std::uint64_t received = 0; ///< Of every file, what was there before included.
    std::uint64_t total = 0;    ///< 0 until the sizes are known.
};

struct FetchResult {
    Fetched outcome = Fetched::ready;
    std::filesystem::path folder; ///< The snapshot holding the files, when ready.
};

/// The folder of the model's main revision if the cache holds all of the files, without asking the hub.
std::optional<std::filesystem::path> cached_model(const ModelHub& hub, const std::string& model,
                                                  const std::vector<std::string>& files);

/// Makes sure the cache holds the files of the model's main revision: what is there is used, a download that broke
/// off resumes where it stopped, and every file fetched is checked against the hash the hub names for it. When the
/// hub can't be reached, a revision already in the cache serves. `progress` is told of each step; `stop` ends it.
FetchResult fetch_model(const ModelHub& hub, const std::string& model, const std::vector<std::string>& files,
                        const std::function<void(const FetchProgress&)>& progress = {},
                        const std::atomic<bool>* stop = nullptr);

} // namespace wb
