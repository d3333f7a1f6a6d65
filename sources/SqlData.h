#pragma once
// Data rows from an SQL query, on an SQLite file or a PostgreSQL server. The
// rows are spooled into a temporary CSV file, which then serves them as any
// CSV data file does: memory stays flat however many rows the query gives.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sources/CsvData.h"

class QVariant;

namespace quillet {

// Where a query goes, as read from a database address.
struct DatabaseUrl {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string path; // the SQLite file
    // PostgreSQL, percent-decoded; empty when not given (libpq's defaults).
    std::string user, password, host, database;
    std::string port; // digits; a list beside a list of hosts ("5432,5433")
    // The other parameters after "?", passed on to libpq as they are.
    std::vector<std::pair<std::string, std::string>> options;

    bool operator==(const DatabaseUrl&) const = default;
};

// Reads "sqlite:PATH" or "postgresql://user:password@host:port/database?k=v"
// (also "postgres://"), every part optional as in libpq's own addresses. A
// host, port, user, password or dbname parameter stands over the part in
// front. Of an address of no known form: nothing, and message (UTF-8) says
// why, never with the password in it.
std::optional<DatabaseUrl> ParseDatabaseUrl(const std::string& url, std::string& message);

// A value of a query's result as a report shows it (UTF-8): NULL empty,
// numbers as plain decimals, dates as yyyy-MM-dd, booleans as 是/否.
std::string ReportText(const QVariant& value);

// Runs query on the database at url and gives its rows, the query's column
// names as the headings. On a fault returns nothing and sets message (UTF-8):
// the connection, the query or the temporary file, with the database's own
// reason.
std::unique_ptr<CsvByteSource> OpenQuery(
    const std::string& url, const std::string& query, std::string& message);

} // namespace quillet
