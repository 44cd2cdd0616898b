/*
 * Wraps libpq so that callers see C++ exceptions instead of status codes. Exec and ExecScript both
 * pass their result through Check, which separates an unavailable database from a refused
 * statement.
 */
#include "server/db/PgConnection.h"

#include <charconv>

namespace server {
namespace {

std::string FirstLine(const char* text) {
  std::string line = text ? text : "";
  if (auto end = line.find('\n'); end != std::string::npos) line.resize(end);
  return line;
}

}  // namespace

// Text that does not start with a number gives 0, and so does SQL NULL, whose text is empty; use
// IsNull where the difference matters.
int64_t PgResult::Integer(int row, int column) const {
  std::string_view text = Text(row, column);
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

PgConnection::PgConnection(const std::string& url) : conn_(PQconnectdb(url.c_str()), &PQfinish) {
  if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK)
    throw DatabaseUnavailable("the database cannot be reached: " + FirstLine(conn_ ? PQerrorMessage(conn_.get()) : nullptr));
}

void PgConnection::ExecScript(const char* sql) {
  PgResult result(PQexec(conn_.get(), sql));
  Check(result);
}

PgResult PgConnection::Exec(std::string_view sql, const std::vector<PgParam>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) {
    // libpq reads each value up to its first NUL, so "ab\0cd" would be stored as "ab" without an
    // error.
    if (p && p->find('\0') != std::string::npos) throw std::invalid_argument("a text holds a NUL character");
    values.push_back(p ? p->c_str() : nullptr);
  }
  // A string_view need not end in NUL, which libpq requires, so the statement is copied.
  std::string statement(sql);
  PGresult* raw = PQexecParams(conn_.get(), statement.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
  PgResult result(raw);
  Check(result);
  return result;
}

void PgConnection::Check(const PgResult& result) {
  PGresult* raw = result.Raw();
  ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  // Tested before the SQLSTATE, since a broken connection may leave no result to read one from.
  if (!raw || Broken()) throw DatabaseUnavailable("the database connection was lost: " + FirstLine(PQerrorMessage(conn_.get())));
  const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
  std::string sqlState = state ? state : "";
  // Class 57 (operator intervention: a shutdown, a terminated backend) and 08 (connection) are
  // passing troubles of the server, not faults of the statement.
  if (sqlState.starts_with("57") || sqlState.starts_with("08"))
    throw DatabaseUnavailable("the database is unavailable: " + FirstLine(PQresultErrorMessage(raw)));
  // For example, 23505 (a duplicate key) ends here, while 57P01 (a shutdown) was thrown above as
  // unavailable.
  throw DatabaseRefused(FirstLine(PQresultErrorMessage(raw)), sqlState);
}

}  // namespace server
