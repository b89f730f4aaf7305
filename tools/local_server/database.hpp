#pragma once

#include "runtime/json.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

struct sqlite3;

namespace wb::local {

/// The server's SQLite store. Values go in as parameters, never into the SQL; a row comes out as a JSON object keyed by
/// column, so `SELECT level AS iLevel` is already part of a reply. A mistake in the SQL throws.
class Database {
public:
    /// Numbers, texts and null; an object or array is stored as its JSON text.
    using Parameters = std::initializer_list<Json>;

    /// An empty path keeps everything in memory.
    explicit Database(const std::filesystem::path& file);

    /// Several statements without parameters.
    void run_script(const char* sql);

    /// Returns how many rows changed.
    int run(std::string_view sql, Parameters parameters = {});

    /// Returns the new row's id.
    std::int64_t insert(std::string_view sql, Parameters parameters = {});

    /// An array of all rows.
    Json rows(std::string_view sql, Parameters parameters = {});

    /// The first row, or null.
    Json row(std::string_view sql, Parameters parameters = {});

    /// An array of the values of a query with one column.
    Json column(std::string_view sql, Parameters parameters = {});

    /// The first of them, or the fallback when there is none or it is null.
    Json value(std::string_view sql, Parameters parameters = {}, const Json& fallback = nullptr);

private:
    std::shared_ptr<sqlite3> connection;
};

} // namespace wb::local
