#include "platform/files.hpp"

#include "platform/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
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

} // namespace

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

Files::Files(fs::path home, fs::path content) : home(std::move(home)), content(std::move(content))
{
}

Files::~Files()
{
    retry_failed_writes();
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

std::optional<fs::path> Files::find(std::string_view name) const
{
    if (auto path = home_path(name); is_there(path)) return path;
    if (auto path = content_path(name); is_there(path)) return path;
    return std::nullopt;
}

bool Files::exists_in_home(std::string_view name) const
{
    return is_there(home_path(name));
}

const std::string* Files::unsaved_bytes(std::string_view name) const
{
    const auto waiting = unsaved.find(contained_name(name).value_or(""));
    return waiting == unsaved.end() ? nullptr : &waiting->second.bytes;
}

std::optional<std::string> Files::read(std::string_view name) const
{
    if (const std::string* bytes = unsaved_bytes(name)) return *bytes;
    const auto path = find(name);
    return path ? read_file(*path) : std::nullopt;
}

std::optional<std::string> Files::read_shipped(std::string_view name) const
{
    const auto path = content_path(name);
    return path ? read_file(*path) : std::nullopt;
}

Reading Files::read_carefully(std::string_view name)
{
    if (const std::string* bytes = unsaved_bytes(name)) return {.outcome = Reading::Outcome::read, .bytes = *bytes};
    const auto path = find(name);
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
    const auto path = home_path(name);
    return path ? read_file(previous_version(*path)) : std::nullopt;
}

bool Files::try_write(std::string_view name, std::string_view bytes, Care care)
{
    const auto path = home_path(name);
    if (held.contains(contained_name(name).value_or(""))) {
        write_log(LogLevel::warning, "Did not write " + std::string(name) + ", which could not be read");
        return false;
    }
    if (path && replace_file(*path, bytes, care == Care::precious)) return true;
    const std::string reason = path ? std::strerror(errno) : "it lies outside the home folder";
    write_log(LogLevel::error, "Could not write " + std::string(name) + ": " + reason);
    return false;
}

bool Files::write(std::string_view name, std::string_view bytes, Care care)
{
    const auto waiting = unsaved.find(contained_name(name).value_or(""));
    if (try_write(name, bytes, care)) {
        if (waiting != unsaved.end()) unsaved.erase(waiting);
        return true;
    }
    // A file that is written once for each event would otherwise lose that event for good.
    if (!home_path(name) || held.contains(contained_name(name).value_or(""))) return false;
    if (waiting == unsaved.end()) {
        failed_writes.emplace_back(name);
        unsaved.emplace(*contained_name(name), Unsaved{std::string(bytes), care});
    } else {
        waiting->second = {std::string(bytes), care};
    }
    return false;
}

bool Files::retry_failed_writes()
{
    for (auto file = unsaved.begin(); file != unsaved.end();)
        file = try_write(file->first, file->second.bytes, file->second.care) ? unsaved.erase(file) : std::next(file);
    return unsaved.empty();
}

bool Files::remove(std::string_view name)
{
    const auto path = home_path(name);
    std::error_code error;
    held.erase(contained_name(name).value_or(""));
    if (const auto waiting = unsaved.find(contained_name(name).value_or("")); waiting != unsaved.end())
        unsaved.erase(waiting);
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
    if (!move(from, to)) return false;
    // What waits to be saved belongs to the file under its new name.
    if (auto waiting = unsaved.extract(contained_name(from).value_or("")))
        unsaved.insert_or_assign(*contained_name(to), std::move(waiting.mapped()));
    return true;
}

bool Files::set_aside(std::string_view name)
{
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
    return std::exchange(failed_writes, {});
}

std::vector<std::string> Files::take_unreadable()
{
    return std::exchange(unreadable, {});
}

} // namespace wb
