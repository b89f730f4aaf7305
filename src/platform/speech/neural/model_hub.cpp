/*
 * Fetches a model's files over HTTP into a local cache, and finds them there again without the
 * network. fetch_model first asks the hub for each file's commit, hash and size. It then downloads
 * each blob that the cache lacks, checks its hash, gives it its final name and links it into the
 * commit's snapshot. The ref that names this commit is written last, and cached_model starts from
 * that ref, so a fetch that breaks off leaves the earlier snapshot in use. One FetchProgress runs
 * through all the downloads, and their libcurl callbacks update it.
 */
#include "platform/speech/neural/model_hub.hpp"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wb {
namespace {

// The longest wait the environment can set, a day. Callers multiply seconds by up to 3000 and cast
// to long: 86,400 * 3000 is 259,200,000, which fits even a 32-bit long, while casting a double out
// of range would be undefined.
constexpr long most_seconds = 24 * 60 * 60;

// A variable that is set but empty counts as unset, so callers fall through to their next choice
// or default.
std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return value;
}

bool is_true(std::string value)
{
    std::ranges::transform(value, value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value == "1" || value == "on" || value == "yes" || value == "true";
}

// Reads as much of the text as is a number, so "15s" gives 15. Text with no number, zero, a
// negative value or NaN gives the fallback, and infinity is cut to most_seconds.
double seconds_from(const char* name, double fallback)
{
    const std::optional<std::string> text = environment(name);
    if (!text) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    return end != text->c_str() && value > 0 ? std::min(value, static_cast<double>(most_seconds)) : fallback;
}

/// "owner/name", each part of letters, digits, "-", "_" and ".", and neither "." nor "..": a name that can't leave
/// the cache's folder, nor the hub's path.
bool is_model_name(const std::string& model)
{
    // Exactly one slash is allowed: "owner/name" passes, "name" and "a/b/c" do not.
    const std::size_t slash = model.find('/');
    if (slash == std::string::npos || model.find('/', slash + 1) != std::string::npos) return false;
    for (const std::string& part : {model.substr(0, slash), model.substr(slash + 1)}) {
        if (part.empty() || part == "." || part == ".." || part.size() > 96) return false;
        if (!std::ranges::all_of(part,
                                 [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; }))
            return false;
    }
    return true;
}

// Commits and hashes from the hub or the disk become file and folder names, so this check also
// keeps slashes and dots out of paths. Both cases of letters pass.
bool is_hex(const std::string& text, std::size_t length)
{
    return text.size() == length && std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c); });
}

// Gives the first line without trailing white space. A file that is missing or can't be read gives
// an empty string, which the caller's is_hex then refuses.
std::string read_text(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

/// A file's hash as the hub names it: SHA-256 for the large files it keeps apart, that of its history's objects for
/// the others, a SHA-1 of "blob SIZE", a zero byte, and the contents.
bool has_hash(const std::filesystem::path& path, const std::string& hash)
{
    // The length of the hash picks the algorithm: 64 digits mean SHA-256 over the contents alone,
    // 40 mean SHA-1 with the header in front. Other text matches no file.
    const bool large = is_hex(hash, 64);
    if (!large && !is_hex(hash, 40)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(digest.get(), large ? EVP_sha256() : EVP_sha1(), nullptr);
    if (!large) {
        // For a file of 5 bytes this is "blob 5". The size has to go in before the contents, which
        // is why it is asked of the file system and not counted while reading.
        const std::string head = "blob " + std::to_string(size);
        EVP_DigestUpdate(digest.get(), head.data(), head.size() + 1); // With its zero byte.
    }
    std::vector<char> buffer(1 << 20);
    // The last read usually comes up short and sets the stream's fail state, which ends the loop,
    // but gcount still tells how many bytes it got, so they are hashed too. Reading in pieces
    // keeps large weights out of memory.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(digest.get(), bytes.data(), &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        hex += two;
    }
    // The digest is printed in lower case, while is_hex lets upper case through, so the wanted
    // hash is lowered before they are compared.
    std::string wanted = hash;
    std::ranges::transform(wanted, wanted.begin(), [](unsigned char c) { return std::tolower(c); });
    return hex == wanted;
}

/// What the hub says of one file before it is fetched.
struct Description {
    long status = 0; ///< 0 when the hub did not answer.
    // Both are empty when the response lacks their headers. fetch_model checks that they are
    // hexadecimal before it builds paths from them.
    std::string commit, hash;
    std::uint64_t size = 0;
};

// The value of a header line if it has this name, else an empty string. The name must be given in
// lower case, as only the line's letters are lowered.
std::string header_value(std::string_view line, std::string_view name)
{
    if (line.size() <= name.size() || line[name.size()] != ':') return "";
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return "";
    std::string value(line.substr(name.size() + 1));
    const auto blank = [](unsigned char c) { return std::isspace(c) || c == '"'; };
    while (!value.empty() && blank(value.front())) value.erase(value.begin());
    while (!value.empty() && blank(value.back())) value.pop_back();
    // A weak entity tag has its quotes behind the W/, where the trimming above can't reach the
    // first one. ETag: W/"abc" is by now W/"abc, and a second pass over x:"abc leaves abc.
    if (value.starts_with("W/")) value = header_value("x:" + value.substr(2), "x");
    return value;
}

// One libcurl transfer with the settings that describe and download share; each adds its own
// options through the public handle. libcurl keeps a pointer to this object for the header
// callback, so it must stay where it was built, and it can be neither copied nor moved.
class Request {
public:
    explicit Request(const ModelHub& hub, const std::string& url) : handle(curl_easy_init())
    {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same protocols, so that a response can't send the transfer on
        // to a file: address, for one.
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, which would not be sound in a program
        // with several threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(hub.connect_seconds * 1000));
        // A transfer that slows to less than a byte a second for that long has stalled.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(hub.stall_seconds));
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Request::take_header);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "wordborough");
    }
    Request(const Request&) = delete;
    ~Request() { curl_easy_cleanup(handle); }

    CURL* handle;
    std::vector<std::string> headers; ///< Of the last response, when redirects were followed.

    // Gives 0 when the transfer itself failed. An HTTP error such as 404 is a finished transfer
    // here and comes back as its status.
    long perform()
    {
        if (curl_easy_perform(handle) != CURLE_OK) return 0;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    std::string header(std::string_view name) const
    {
        for (const std::string& line : headers)
            if (std::string value = header_value(line, name); !value.empty()) return value;
        return "";
    }

private:
    static std::size_t take_header(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& request = *static_cast<Request*>(self);
        std::string line(data, size * count);
        // Each response begins with a status line, so clearing here drops the headers of the
        // responses before it.
        if (line.starts_with("HTTP/")) request.headers.clear();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        request.headers.push_back(std::move(line));
        // libcurl takes a count other than the one it passed in as an error and ends the transfer.
        return size * count;
    }
};

std::string file_address(const ModelHub& hub, const std::string& model, const std::string& file)
{
    return hub.address + "/" + model + "/resolve/main/" + file;
}

/// Asks without following a redirect: a large file's redirect names its hash and size.
Description describe(const ModelHub& hub, const std::string& model, const std::string& file)
{
    Request request(hub, file_address(hub, model, file));
    // Asks for the headers alone, without a body.
    curl_easy_setopt(request.handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(request.handle, CURLOPT_TIMEOUT_MS, static_cast<long>(hub.connect_seconds * 3000));
    // Sets only the status, the first member; the headers can be read only once perform has run.
    Description description{request.perform()};
    description.commit = request.header("x-repo-commit");
    // On a redirect the plain etag and content-length may belong to the redirect itself, so the
    // linked values come first. A file served directly has only the plain ones.
    description.hash = request.header("x-linked-etag");
    if (description.hash.empty()) description.hash = request.header("etag");
    std::string size = request.header("x-linked-size");
    if (size.empty()) size = request.header("content-length");
    // A missing size reads as 0, which only makes the progress total too small; the hash decides
    // whether a file is whole.
    description.size = std::strtoull(size.c_str(), nullptr, 10);
    return description;
}

// What the two libcurl callbacks and download share during one transfer. The pointers are borrowed
// and must outlive it.
struct Download {
    std::FILE* out = nullptr;
    std::uint64_t before = 0; ///< Of every file, up to this one's start.
    // Of this file, with the bytes that an earlier download left on disk.
    std::uint64_t received = 0;
    FetchProgress* progress = nullptr;
    const std::function<void(const FetchProgress&)>* tell = nullptr;
    const std::atomic<bool>* stop = nullptr;
    long status = 0;
    bool failed_to_write = false;

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& download = *static_cast<Download*>(self);
        // Returning 0 makes libcurl break off with a write error, so download looks at the stop
        // flag before it looks at libcurl's code. The flag is read here only when data arrives.
        if (download.stop && *download.stop) return 0;
        if (std::fwrite(data, size, count, download.out) != count) {
            download.failed_to_write = true;
            return 0;
        }
        download.received += size * count;
        download.progress->received = download.before + download.received;
        if (*download.tell) (*download.tell)(*download.progress);
        return size * count;
    }
};

/// Fetches one file into `partial`, from where an earlier download of it stopped.
Fetched download(const ModelHub& hub, const std::string& url, const std::filesystem::path& partial,
                 FetchProgress& progress, const std::function<void(const FetchProgress&)>& tell,
                 const std::atomic<bool>* stop)
{
    std::error_code error;
    std::uint64_t had = std::filesystem::exists(partial, error) ? std::filesystem::file_size(partial, error) : 0;
    // If the size can't be learned, the file is opened for writing from the start, not appended
    // to.
    if (error) had = 0;
    std::FILE* out = std::fopen(partial.c_str(), had > 0 ? "ab" : "wb");
    if (!out) return Fetched::unwritable;
    // This takes progress.received before the next line adds the bytes on disk. With 1000 bytes of
    // earlier files and 400 here, before is 1000, received 400 and the progress 1400; 100 new
    // bytes make it 1500.
    Download state{out, progress.received, had, &progress, &tell, stop};
    progress.received += had;
    Request request(hub, url);
    curl_easy_setopt(request.handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(request.handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(request.handle, CURLOPT_WRITEFUNCTION, &Download::write);
    curl_easy_setopt(request.handle, CURLOPT_WRITEDATA, &state);
    if (had > 0) curl_easy_setopt(request.handle, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(had));
    // A server that ignores the range sends the whole file: start it again.
    curl_easy_setopt(
        request.handle, CURLOPT_HEADERFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* self) -> std::size_t {
            auto& download = *static_cast<Download*>(self);
            const std::string_view line(data, size * count);
            // With redirects followed, several status lines arrive, and the last one leaves its
            // status. "HTTP/1.1 206 Partial Content" gives 206, from the three characters after
            // the first space.
            if (line.starts_with("HTTP/")) {
                const std::size_t space = line.find(' ');
                download.status = space == std::string_view::npos
                                      ? 0
                                      : std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
                if (download.status == 200 && download.received > 0) {
                    // Takes back the bytes counted from the earlier download: in the example
                    // above, 1400 falls to 1000 again.
                    download.progress->received -= download.received;
                    download.received = 0;
                    // The stream is flushed first, so that nothing it still buffers can land in
                    // the file after it was cut to nothing.
                    if (std::fflush(download.out) != 0 || ftruncate(fileno(download.out), 0) != 0 ||
                        std::fseek(download.out, 0, SEEK_SET) != 0)
                        download.failed_to_write = true;
                }
            }
            return size * count;
        });
    // Request's constructor pointed the header callback at itself. The function and its data have
    // to change together, since each callback casts the pointer to its own type; request.headers
    // therefore stays empty here.
    curl_easy_setopt(request.handle, CURLOPT_HEADERDATA, &state);
    const CURLcode code = curl_easy_perform(request.handle);
    // Closing writes out what is still buffered, so a full disk may show only now. It also has to
    // come before the caller hashes and renames the file.
    const bool closed = std::fclose(out) == 0;
    // The order of these checks matters: a stop and a failed write both reach libcurl as a write
    // error, and would pass for an unreachable hub if code were looked at first.
    if (stop && *stop) return Fetched::stopped;
    if (state.failed_to_write || !closed) return Fetched::unwritable;
    if (state.status == 416) return Fetched::ready; // It was whole already: the hash will tell.
    if (code != CURLE_OK) return Fetched::unreachable;
    if (state.status == 401 || state.status == 403 || state.status == 404) return Fetched::unknown;
    return state.status == 200 || state.status == 206 ? Fetched::ready : Fetched::unreachable;
}

/// Holds the lock on one file of the cache, as the hub's own client takes it, so that two programs fetching the same
/// file take turns rather than write into one download.
class CacheLock {
public:
    explicit CacheLock(const std::filesystem::path& path)
    {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, and with it
        // the lock.
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // Waits until any other holder lets go.
        if (descriptor >= 0) flock(descriptor, LOCK_EX);
    }
    CacheLock(const CacheLock&) = delete;
    ~CacheLock()
    {
        // Closing the descriptor gives up the lock. The lock file itself stays for the next one.
        if (descriptor >= 0) ::close(descriptor);
    }

private:
    int descriptor = -1;
};

// Makes the file's name in the snapshot lead to its blob. The link is relative, so it still holds
// when the whole cache is moved.
bool link(const std::filesystem::path& snapshot, const std::string& file, const std::string& hash)
{
    std::error_code error;
    const std::filesystem::path name = snapshot / file;
    std::filesystem::create_directories(name.parent_path(), error);
    // create_symlink fails on a name that exists, so one left by an earlier fetch has to go first.
    std::filesystem::remove(name, error);
    std::filesystem::path target = "../..";
    // From snapshots/COMMIT two steps up reach the model's folder, and each folder within the
    // file's name needs one more: "a/b.json" links to ../../../blobs/HASH.
    for (std::size_t depth = std::ranges::count(file, '/'); depth > 0; --depth) target /= "..";
    std::filesystem::create_symlink(target / "blobs" / hash, name, error);
    // Where links can't be made, the snapshot gets a copy. A copy that succeeds clears the error,
    // so the result tells of the last attempt.
    if (error) std::filesystem::copy_file(snapshot.parent_path().parent_path() / "blobs" / hash, name, error);
    return !error;
}

// Writes beside the ref and renames over it, so a reader finds either the old commit or the new
// one. The inner scope closes the stream before the rename.
bool write_ref(const std::filesystem::path& folder, const std::string& commit)
{
    std::error_code error;
    std::filesystem::create_directories(folder / "refs", error);
    const std::filesystem::path partial = folder / "refs" / "main.partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << commit;
        if (!out) return false;
    }
    std::filesystem::rename(partial, folder / "refs" / "main", error);
    return !error;
}

} // namespace

ModelHub ModelHub::from_environment()
{
    ModelHub hub;
    if (const auto address = environment("HF_ENDPOINT")) hub.address = *address;
    while (hub.address.ends_with('/')) hub.address.pop_back();
    // The most specific variable wins: the cache itself, then the folder that holds it, then the
    // user's general cache folder, and last the home folder, or the current one without HOME.
    if (const auto cache = environment("HF_HUB_CACHE")) {
        hub.cache = *cache;
    } else if (const auto home = environment("HF_HOME")) {
        hub.cache = std::filesystem::path(*home) / "hub";
    } else if (const auto caches = environment("XDG_CACHE_HOME")) {
        hub.cache = std::filesystem::path(*caches) / "huggingface" / "hub";
    } else {
        hub.cache = std::filesystem::path(environment("HOME").value_or(".")) / ".cache" / "huggingface" / "hub";
    }
    hub.offline = is_true(environment("HF_HUB_OFFLINE").value_or(""));
    hub.connect_seconds = seconds_from("HF_HUB_ETAG_TIMEOUT", hub.connect_seconds);
    hub.stall_seconds = seconds_from("HF_HUB_DOWNLOAD_TIMEOUT", hub.stall_seconds);
    return hub;
}

// "owner/name" becomes "models--owner--name", a single folder. The search can go on from the same
// place, as the dashes put in hold no slash.
std::filesystem::path ModelHub::model_folder(const std::string& model) const
{
    std::string name = "models--" + model;
    for (std::size_t at = name.find('/'); at != std::string::npos; at = name.find('/', at)) name.replace(at, 1, "--");
    return cache / name;
}

// Gives the snapshot that refs/main names if it has all the files. It neither asks the hub nor
// hashes anything.
std::optional<std::filesystem::path> cached_model(const ModelHub& hub, const std::string& model,
                                                  const std::vector<std::string>& files)
{
    if (!is_model_name(model)) return std::nullopt;
    const std::filesystem::path folder = hub.model_folder(model);
    const std::string commit = read_text(folder / "refs" / "main");
    if (!is_hex(commit, 40)) return std::nullopt;
    const std::filesystem::path snapshot = folder / "snapshots" / commit;
    std::error_code error;
    for (const std::string& file : files)
        if (!std::filesystem::is_regular_file(snapshot / file, error)) return std::nullopt;
    return snapshot;
}

FetchResult fetch_model(const ModelHub& hub, const std::string& model, const std::vector<std::string>& files,
                        const std::function<void(const FetchProgress&)>& progress, const std::atomic<bool>* stop)
{
    // Falls back on what the cache holds, perhaps an older commit, and gives the failure only if
    // the files aren't all there.
    const auto from_cache = [&](Fetched otherwise) {
        const auto folder = cached_model(hub, model, files);
        return folder ? FetchResult{Fetched::ready, *folder} : FetchResult{otherwise, {}};
    };
    // Comes before any path or address is built from the name.
    if (!is_model_name(model)) return {Fetched::unknown, {}};
    if (hub.offline) return from_cache(Fetched::offline);

    std::vector<Description> descriptions;
    FetchProgress told;
    // All the files are asked about before the first download, so that the total is known and a
    // refusal or a change of commit shows before anything is written.
    for (const std::string& file : files) {
        Description description = describe(hub, model, file);
        // No answer or a server error says nothing about the model, so the cache may stand in; a
        // 4xx is the hub's own answer and is passed on.
        if (description.status == 0 || description.status >= 500) return from_cache(Fetched::unreachable);
        if (description.status >= 400) return {Fetched::unknown, {}};
        if (!is_hex(description.commit, 40) || (!is_hex(description.hash, 64) && !is_hex(description.hash, 40)))
            return from_cache(Fetched::corrupt); // Nothing here could be checked.
        if (!descriptions.empty() && description.commit != descriptions.front().commit)
            return from_cache(Fetched::unreachable); // The model changed while it was asked about.
        told.total += description.size;
        descriptions.push_back(std::move(description));
    }
    if (progress) progress(told);

    const std::filesystem::path folder = hub.model_folder(model);
    const std::filesystem::path blobs = folder / "blobs";
    const std::filesystem::path snapshot = folder / "snapshots" / descriptions.front().commit;
    std::error_code error;
    std::filesystem::create_directories(blobs, error);
    std::filesystem::create_directories(snapshot, error);
    if (error) return {Fetched::unwritable, {}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Description& description = descriptions[i];
        // Named by its contents, so a file that stays the same from one commit to the next is not
        // fetched again.
        const std::filesystem::path blob = blobs / description.hash;
        // Taken before looking for the blob: if another program was fetching it, the wait ends
        // with the blob in place, and it is not downloaded twice. The lock is held to the end of
        // this round.
        const CacheLock lock(hub.cache / ".locks" / folder.filename() / (description.hash + ".lock"));
        if (!std::filesystem::is_regular_file(blob, error)) {
            // In the same folder as the blob, so that the rename below stays within one file
            // system and puts the file in place in one step.
            const std::filesystem::path partial = blobs / (description.hash + ".incomplete");
            if (const Fetched got = download(hub, file_address(hub, model, files[i]), partial, told, progress, stop);
                got != Fetched::ready)
                return got == Fetched::unreachable ? from_cache(got) : FetchResult{got, {}};
            if (!has_hash(partial, description.hash)) {
                // If it stayed, the next fetch would resume after the bad bytes and fail again.
                std::filesystem::remove(partial, error);
                return {Fetched::corrupt, {}};
            }
            std::filesystem::rename(partial, blob, error);
            if (error) return {Fetched::unwritable, {}};
        } else {
            // Counts as received, so that the progress still reaches the total.
            told.received += description.size;
            if (progress) progress(told);
        }
        if (!link(snapshot, files[i], description.hash)) return {Fetched::unwritable, {}};
    }
    // Only now do all the files have their links, so the ref never names a snapshot that this
    // fetch left half done.
    if (!write_ref(folder, descriptions.front().commit)) return {Fetched::unwritable, {}};
    return {Fetched::ready, snapshot};
}

} // namespace wb
