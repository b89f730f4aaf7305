/*
 * Wraps one SQLite connection so that callers pass SQL with JSON values and get JSON back. A
 * statement with parameters goes through rows(), which prepares, binds, steps and collects; the
 * other query methods call it and reshape its result or ask the connection what the statement did.
 * Scripts go through sqlite3_exec instead and bring no rows back.
 */
#include "local_server/database.hpp"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace wb::local {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The message is the connection's latest error, so this has to run before another call on the
// connection replaces it.
void check(sqlite3* connection, bool succeeded, std::string_view doing)
{
    if (!succeeded) throw std::runtime_error(std::string(sqlite3_errmsg(connection)) + " in: " + std::string(doing));
}

int bind(sqlite3_stmt* statement, int position, const Json& value)
{
    if (value.is_null()) return sqlite3_bind_null(statement, position);
    if (value.is_boolean()) return sqlite3_bind_int(statement, position, value.get<bool>() ? 1 : 0);
    // Integers are tested before numbers in general: bound as a double, an id above 2^53 could
    // lose its last digits.
    if (value.is_number_integer()) return sqlite3_bind_int64(statement, position, value.get<std::int64_t>());
    if (value.is_number()) return sqlite3_bind_double(statement, position, value.get<double>());
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local text is gone once this
    // returns.
    return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Json cell(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return nullptr;
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default:
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

} // namespace

Database::Database(const std::filesystem::path& file)
{
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    // Owned before the check, because a failed open can still hand back a handle that has to be
    // closed.
    connection.reset(opened, sqlite3_close);
    check(opened, result == SQLITE_OK, file.string());
    // The session server reads the tokens from the same file, so two processes may open it at once. Two that make a
    // new file together may both find it locked while they turn it to WAL, a case the busy timeout does not wait out.
    sqlite3_busy_timeout(opened, 5000);
    constexpr int tries = 50;
    // Up to 49 tries, with sleeps of 20, 40 and so on to 980 ms, 24.5 seconds together; run_script
    // below tries once more and throws if that fails too.
    for (int attempt = 1; attempt < tries; ++attempt) {
        if (sqlite3_exec(opened, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
    }
    run_script("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

void Database::run_script(const char* sql)
{
    // Two processes that start on one file make their tables at the same moment; a statement that finds the schema
    // changed under it has done nothing, and every script run here may run again from its start.
    int result = SQLITE_SCHEMA;
    for (int attempt = 0; attempt < 10 && result == SQLITE_SCHEMA; ++attempt)
        result = sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr);
    check(connection.get(), result == SQLITE_OK, sql);
}

Json Database::rows(std::string_view sql, Parameters parameters)
{
    sqlite3_stmt* prepared = nullptr;
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement in the text is compiled.
    sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    const Statement statement(prepared, sqlite3_finalize);
    check(connection.get(), prepared != nullptr, sql);
    // SQLite would treat an unbound parameter as NULL without a word. A repeated ?1 counts once
    // and takes one value.
    if (sqlite3_bind_parameter_count(prepared) != std::ssize(parameters))
        throw std::runtime_error("wrong number of parameters in: " + std::string(sql));

    int position = 0;
    for (const Json& value : parameters) check(connection.get(), bind(prepared, ++position, value) == SQLITE_OK, sql);

    Json result = Json::array();
    int status = sqlite3_step(prepared);
    for (; status == SQLITE_ROW; status = sqlite3_step(prepared)) {
        Json& row = result.emplace_back(Json::object());
        for (int i = 0; i < sqlite3_column_count(prepared); ++i)
            row[sqlite3_column_name(prepared, i)] = cell(prepared, i);
    }
    // The loop also ends on an error, such as a locked file; the rows read until then are dropped
    // with the exception.
    check(connection.get(), status == SQLITE_DONE, sql);
    return result;
}

int Database::run(std::string_view sql, Parameters parameters)
{
    rows(sql, parameters);
    // SQLite keeps this count from the last INSERT, UPDATE or DELETE, so it says nothing about a
    // statement of another kind.
    return sqlite3_changes(connection.get());
}

std::int64_t Database::insert(std::string_view sql, Parameters parameters)
{
    rows(sql, parameters);
    // An INSERT OR IGNORE that skips its row leaves an earlier insert's id here.
    return sqlite3_last_insert_rowid(connection.get());
}

Json Database::row(std::string_view sql, Parameters parameters)
{
    const Json found = rows(sql, parameters);
    return found.empty() ? Json() : found.front();
}

Json Database::column(std::string_view sql, Parameters parameters)
{
    Json values = Json::array();
    for (const Json& found : rows(sql, parameters)) values.push_back(found.front());
    return values;
}

Json Database::value(std::string_view sql, Parameters parameters, const Json& fallback)
{
    const Json values = column(sql, parameters);
    // MAX over an empty table gives one row holding NULL, which takes the fallback just as no row
    // does.
    return values.empty() || values.front().is_null() ? fallback : values.front();
}

} // namespace wb::local
