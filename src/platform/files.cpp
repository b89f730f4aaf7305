#include "platform/files.hpp"

#include "platform/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace wb {
namespace fs = std::filesystem;
namespace {

bool is_there(const std::optional<fs::path>& path)
{
    std::error_code ignored;
    return path && fs::exists(*path, ignored);
}

bool write_all(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Makes a rename survive a power cut.
void flush_folder(const fs::path& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

fs::path previous_version(const fs::path& path)
{
    return path.parent_path() / ("." + path.filename().string() + ".previous");
}

/// A second name for the bytes that are about to be replaced, so it costs no writing.
void keep_previous_version(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(previous_version(path), ignored);
    fs::create_hard_link(path, previous_version(path), ignored);
}

bool replace_file(const fs::path& path, std::string_view bytes, bool flush)
{
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const fs::path draft = path.parent_path() / ("." + path.filename().string() + ".draft");
    const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    const bool written = write_all(file, bytes) && (!flush || ::fsync(file) == 0);
    if (written && flush) keep_previous_version(path);
    if (::close(file) != 0 || !written || ::rename(draft.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(draft.c_str());
        errno = reason;
        return false;
    }
    if (flush) flush_folder(path.parent_path());
    return true;
}

/// Replaces the file, or logs why it could not.
bool land(const fs::path& path, std::string_view name, std::string_view bytes, bool flush)
{
    if (replace_file(path, bytes, flush)) return true;
    write_log(LogLevel::error, "Could not write " + std::string(name) + ": " + std::strerror(errno));
    return false;
}

} // namespace

/// The precious writes on their way to the disk, and what the disk refused. Guarded by `mutex`, but for `worker`.
struct Files::Line {
    struct Content {
        std::string bytes;
        Care care = Care::precious;
    };
    struct Write {
        std::string name; ///< By contained_name.
        Content content;
    };

    /// With the mutex held.
    bool holds(std::string_view name) const
    {
        return std::ranges::any_of(writes, [name](const Write& queued) { return queued.name == name; });
    }

    /// What the game last wrote to the file that the disk does not hold. With the mutex held.
    const Content* newest(std::string_view name) const
    {
        for (auto queued = writes.rbegin(); queued != writes.rend(); ++queued)
            if (queued->name == name) return &queued->content;
        const auto failed = unsaved.find(name);
        return failed == unsaved.end() ? nullptr : &failed->second;
    }

    /// With the mutex held.
    void settle(const std::string& name, Content&& bytes, bool written)
    {
        if (written) {
            if (const auto failed = unsaved.find(name); failed != unsaved.end()) unsaved.erase(failed);
            return;
        }
        // A file that is written once for each event would otherwise lose that event for good.
        if (unsaved.insert_or_assign(name, std::move(bytes)).second) failed_writes.push_back(name);
    }

    std::mutex mutex;
    std::condition_variable woken; ///< The worker: something to write, or the end.
    std::condition_variable done;  ///< Those who wait: the line is empty.
    std::deque<Write> writes;      ///< In the order written. While `busy`, the worker is writing the first.
    bool busy = false;
    bool running = false;
    bool closing = false;
    std::thread worker;
    std::map<std::string, Content, std::less<>> unsaved;
    std::vector<std::string> failed_writes;
};

std::optional<std::string> contained_name(std::string_view name)
{
    std::string slashed(name);
    for (char& c : slashed) {
        if (c == '\0') return std::nullopt;
        if (c == '\\') c = '/';
    }
    const fs::path path = fs::path(slashed).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || path == ".") return std::nullopt;
    return path.string();
}

Reading read_whole_file(const fs::path& path)
{
    using enum Reading::Outcome;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {errno == ENOENT || errno == ENOTDIR ? missing : unreadable};
    if (!S_ISREG(status.st_mode)) return {not_a_file};
    // Not blocking, in case a pipe took the file's place since.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0) return {errno == ENOENT ? missing : unreadable};
    Reading reading{.outcome = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) ? read : not_a_file};
    for (char buffer[1 << 16]; reading.outcome == read;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) break;
        if (count > 0) reading.bytes.append(buffer, static_cast<std::size_t>(count));
        if (count < 0 && errno != EINTR) reading = {unreadable};
    }
    ::close(file);
    return reading;
}

std::optional<std::string> read_file(const fs::path& path)
{
    Reading reading = read_whole_file(path);
    return reading ? std::optional(std::move(reading.bytes)) : std::nullopt;
}

Files::Files(fs::path home, fs::path content)
    : home(std::move(home)), content(std::move(content)), line(std::make_unique<Line>())
{
}

Files::~Files()
{
    retry_failed_writes();
    drain();
    {
        const std::scoped_lock lock(line->mutex);
        line->closing = true;
    }
    line->woken.notify_one();
    if (line->worker.joinable()) line->worker.join();
}

/// Starts the worker, which then waits for writes until the end, unless it runs. With the mutex held. Whether it runs.
bool Files::start_worker() const
{
    if (line->running) return true;
    try {
        line->worker = std::thread([this] { write_in_turn(); });
    } catch (const std::system_error& error) {
        write_log(LogLevel::warning, std::string("The writes wait, with no thread for them: ") + error.what());
        return false;
    }
    line->running = true;
    return true;
}

/// The worker's loop. The first write stays in line while it is written, so that reads still find it.
void Files::write_in_turn() const
{
    std::unique_lock lock(line->mutex);
    for (;;) {
        line->woken.wait(lock, [this] { return line->closing || !line->writes.empty(); });
        if (line->writes.empty()) return;
        Line::Write& next = line->writes.front();
        line->busy = true;
        lock.unlock();
        const bool written = land(home / next.name, next.name, next.content.bytes, next.content.care == Care::precious);
        lock.lock();
        line->settle(next.name, std::move(next.content), written);
        line->writes.pop_front();
        line->busy = false;
        if (line->writes.empty()) line->done.notify_all();
    }
}

/// Returns once the line is empty. Without a worker, this thread writes what waits.
void Files::drain() const
{
    std::unique_lock lock(line->mutex);
    if (line->running) return line->done.wait(lock, [this] { return line->writes.empty(); });
    while (!line->writes.empty()) {
        Line::Write next = std::move(line->writes.front());
        line->writes.pop_front();
        const bool written = land(home / next.name, next.name, next.content.bytes, next.content.care == Care::precious);
        line->settle(next.name, std::move(next.content), written);
    }
}

bool Files::flush()
{
    drain();
    const std::scoped_lock lock(line->mutex);
    return line->unsaved.empty();
}

bool Files::saved(std::string_view name)
{
    drain();
    const auto key = contained_name(name);
    const std::scoped_lock lock(line->mutex);
    return key && !line->unsaved.contains(*key);
}

bool Files::is_on_its_way(std::string_view name) const
{
    const auto key = contained_name(name);
    const std::scoped_lock lock(line->mutex);
    return key && line->holds(*key);
}

std::optional<std::string> Files::waiting_bytes(std::string_view name) const
{
    const auto key = contained_name(name);
    const std::scoped_lock lock(line->mutex);
    const Line::Content* waiting = key ? line->newest(*key) : nullptr;
    return waiting ? std::optional(waiting->bytes) : std::nullopt;
}

std::optional<fs::path> Files::home_path(std::string_view name) const
{
    const auto inner = contained_name(name);
    return inner ? std::optional(home / *inner) : std::nullopt;
}

std::optional<fs::path> Files::content_path(std::string_view name) const
{
    const auto inner = contained_name(name);
    return inner ? std::optional(content / *inner) : std::nullopt;
}

std::optional<fs::path> Files::locate(std::string_view name) const
{
    if (auto path = home_path(name); is_there(path)) return path;
    if (auto path = content_path(name); is_there(path)) return path;
    return std::nullopt;
}

std::optional<fs::path> Files::find(std::string_view name) const
{
    // Whoever asks for the path opens the file itself.
    if (is_on_its_way(name)) drain();
    return locate(name);
}

bool Files::exists(std::string_view name) const
{
    return is_on_its_way(name) || locate(name);
}

bool Files::exists_in_home(std::string_view name) const
{
    return is_on_its_way(name) || is_there(home_path(name));
}

std::optional<std::string> Files::read(std::string_view name) const
{
    if (auto bytes = waiting_bytes(name)) return bytes;
    const auto path = locate(name);
    return path ? read_file(*path) : std::nullopt;
}

std::optional<std::string> Files::read_shipped(std::string_view name) const
{
    const auto path = content_path(name);
    return path ? read_file(*path) : std::nullopt;
}

Reading Files::read_carefully(std::string_view name)
{
    if (auto bytes = waiting_bytes(name)) return {.outcome = Reading::Outcome::read, .bytes = std::move(*bytes)};
    const auto path = locate(name);
    if (!path) return {};
    Reading reading = read_whole_file(*path);
    const int reason = errno;
    const std::string key = contained_name(name).value_or("");
    if (*path != home_path(name)) return reading;
    if (reading.outcome == Reading::Outcome::unreadable) {
        write_log(LogLevel::error, "Could not read " + std::string(name) + ": " + std::strerror(reason));
        if (held.insert(key).second) unreadable.emplace_back(name);
    } else if (reading) {
        held.erase(key);
    }
    return reading;
}

std::optional<std::string> Files::read_previous(std::string_view name) const
{
    if (is_on_its_way(name)) drain();
    const auto path = home_path(name);
    return path ? read_file(previous_version(*path)) : std::nullopt;
}

bool Files::write(std::string_view name, std::string_view bytes, Care care)
{
    const auto key = contained_name(name);
    if (!key) {
        write_log(LogLevel::error, "Could not write " + std::string(name) + ": it lies outside the home folder");
        return false;
    }
    if (held.contains(*key)) {
        write_log(LogLevel::warning, "Did not write " + std::string(name) + ", which could not be read");
        return false;
    }
    if (care == Care::replaceable) return write_now(*key, bytes, care);
    Line::Content taken{std::string(bytes), care};
    std::unique_lock lock(line->mutex);
    const bool is_failing = line->unsaved.contains(*key);
    // Only the last in line may take newer bytes: further ahead they would reach the disk before files written after
    // them.
    std::deque<Line::Write>& writes = line->writes;
    if (!writes.empty() && writes.back().name == *key && !(line->busy && writes.size() == 1))
        writes.back().content = std::move(taken);
    else
        writes.push_back({*key, std::move(taken)});
    if (start_worker()) {
        lock.unlock();
        line->woken.notify_one();
    } else {
        lock.unlock();
        drain();
    }
    return !is_failing;
}

/// For files that can be made again, which skip the wait for the disk and need no worker.
bool Files::write_now(const std::string& key, std::string_view bytes, Care care)
{
    // Older bytes on the worker must not land after these.
    if (is_on_its_way(key)) drain();
    const bool written = land(home / key, key, bytes, care == Care::precious);
    const std::scoped_lock lock(line->mutex);
    line->settle(key, written ? Line::Content{} : Line::Content{std::string(bytes), care}, written);
    return written;
}

void Files::retry_failed_writes()
{
    std::unique_lock lock(line->mutex);
    bool handed = false;
    for (const auto& [name, waiting] : line->unsaved) {
        if (line->holds(name)) continue; // Newer bytes are on their way.
        line->writes.push_back({name, waiting});
        handed = true;
    }
    if (!handed) return;
    if (start_worker()) {
        lock.unlock();
        line->woken.notify_one();
    } else {
        lock.unlock();
        drain();
    }
}

bool Files::remove(std::string_view name)
{
    drain();
    const auto path = home_path(name);
    std::error_code error;
    held.erase(contained_name(name).value_or(""));
    {
        const std::scoped_lock lock(line->mutex);
        if (const auto waiting = line->unsaved.find(contained_name(name).value_or("")); waiting != line->unsaved.end())
            line->unsaved.erase(waiting);
    }
    if (path) fs::remove(previous_version(*path), error);
    return path && fs::remove_all(*path, error) > 0 && !error;
}

bool Files::move(std::string_view from, std::string_view to) const
{
    const auto source = home_path(from);
    const auto target = home_path(to);
    if (!source || !target) return false;
    std::error_code error;
    fs::create_directories(target->parent_path(), error);
    fs::rename(*source, *target, error);
    return !error;
}

bool Files::rename(std::string_view from, std::string_view to)
{
    drain();
    if (!move(from, to)) return false;
    // What waits to be saved belongs to the file under its new name.
    const std::scoped_lock lock(line->mutex);
    if (auto waiting = line->unsaved.extract(contained_name(from).value_or("")))
        line->unsaved.insert_or_assign(*contained_name(to), std::move(waiting.mapped()));
    return true;
}

bool Files::set_aside(std::string_view name)
{
    drain();
    for (int number = 1;; ++number) {
        const std::string kept = std::string(name) + ".kept-" + std::to_string(number);
        if (exists_in_home(kept)) continue;
        if (!move(name, kept)) return false;
        write_log(LogLevel::warning, std::string(name) + " was set aside as " + kept);
        return true;
    }
}

std::vector<std::string> Files::list(std::string_view folder) const
{
    std::set<std::string> names;
    const bool top = folder.empty() || folder == ".";
    const std::string within = top ? "" : contained_name(folder).value_or("") + "/";
    // The line before the folders: the worker lets a file out of the line only once it is on the disk, so one that
    // lands meanwhile is found in one or the other.
    if (within != "/") {
        const std::scoped_lock lock(line->mutex);
        for (const Line::Write& queued : line->writes) {
            if (!queued.name.starts_with(within)) continue;
            const std::string_view below = std::string_view(queued.name).substr(within.size());
            if (!below.starts_with('.')) names.emplace(below.substr(0, below.find('/')));
        }
    }
    for (const auto& path : {top ? home : home_path(folder), top ? content : content_path(folder)}) {
        if (!path) continue;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(*path, ignored)) {
            std::string name = entry.path().filename().string();
            if (!name.starts_with('.')) names.insert(std::move(name));
        }
    }
    return {names.begin(), names.end()};
}

std::uintmax_t Files::free_bytes() const
{
    std::error_code error;
    const fs::space_info space = fs::space(home, error);
    return error ? 0 : space.available;
}

std::vector<std::string> Files::take_failed_writes()
{
    const std::scoped_lock lock(line->mutex);
    return std::exchange(line->failed_writes, {});
}

std::vector<std::string> Files::take_unreadable()
{
    return std::exchange(unreadable, {});
}

} // namespace wb
