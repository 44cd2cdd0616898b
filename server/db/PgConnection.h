#pragma once
// One libpq connection. Every statement goes through Exec with bound parameters: outside input
// never becomes SQL text.

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The database cannot be reached or the connection broke; the request may succeed later.
class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The database refused a statement (a constraint, a value it cannot store).
class DatabaseRefused : public std::runtime_error {
 public:
  DatabaseRefused(std::string message, std::string sqlState)
      : std::runtime_error(std::move(message)), sqlState_(std::move(sqlState)) {}
  const std::string& SqlState() const { return sqlState_; }

 private:
  std::string sqlState_;
};

// A parameter: text (sent as text, so it must hold no NUL byte) or SQL NULL.
using PgParam = std::optional<std::string>;

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, &PQclear) {}
  int Rows() const { return PQntuples(result_.get()); }
  bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
  std::string_view Text(int row, int column) const {
    return std::string_view(PQgetvalue(result_.get(), row, column),
                            static_cast<size_t>(PQgetlength(result_.get(), row, column)));
  }
  int64_t Integer(int row, int column) const;
  bool Bool(int row, int column) const { return Text(row, column) == "t"; }
  PGresult* Raw() const { return result_.get(); }

 private:
  std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

class PgConnection {
 public:
  // Connects; throws DatabaseUnavailable when it cannot.
  explicit PgConnection(const std::string& url);
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs one statement. Throws DatabaseUnavailable when the connection is lost (Broken() is
  // true afterwards), DatabaseRefused when the statement fails, std::invalid_argument when a
  // parameter holds a NUL byte.
  PgResult Exec(std::string_view sql, const std::vector<PgParam>& params = {});
  // Runs statements written in code, several at once, with no parameters (the schema).
  void ExecScript(const char* sql);
  bool Broken() const { return PQstatus(conn_.get()) != CONNECTION_OK; }

 private:
  void Check(const PgResult& result);

  std::unique_ptr<PGconn, decltype(&PQfinish)> conn_;
};

}  // namespace server
