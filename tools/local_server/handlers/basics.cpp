#include "local_server/feature.hpp"

namespace wb::local {
namespace {

constexpr std::string_view files_folder = "files/";

Json get_time(Call& call)
{
    return {{"rtype", 100}, {"time", call.now}};
}

/// What LocalServer::publish has stored.
Json get_file(Call& call)
{
    const Json bytes =
        call.db.value("SELECT bytes FROM files WHERE name = ?", {call.endpoint.substr(files_folder.size())});
    return bytes.is_null() ? Json() : download(bytes.get<std::string>());
}

const Feature basics({
    .schema = "CREATE TABLE IF NOT EXISTS files (name TEXT PRIMARY KEY, bytes BLOB)",
    .endpoints = {{"getTime.php", get_time, Access::open}, {std::string(files_folder), get_file, Access::open}},
});

} // namespace
} // namespace wb::local
