/*
 * Counts attempts per bucket in one database row, which starts again at 1 when a new window
 * begins.
 */
#include "server/store/RateLimits.h"

#include <chrono>

namespace server {

bool TakeAttempt(PgConnection& conn, const std::string& bucket, const RateLimit& limit) {
  int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Rounds down to the window's start: 1000 with 60-second windows gives 960.
  int64_t window = now - now % limit.windowSeconds;
  // One statement counts and reads back, so servers racing on a bucket each get their own number.
  PgResult r = conn.Exec(
      "INSERT INTO rate_limits(bucket, window_start, hits) VALUES ($1, $2, 1) ON CONFLICT (bucket) DO UPDATE SET "
      "hits = CASE WHEN rate_limits.window_start = EXCLUDED.window_start THEN rate_limits.hits + 1 ELSE 1 END, "
      "window_start = EXCLUDED.window_start RETURNING hits",
      {bucket, std::to_string(window)});
  // Counters of past windows are dropped now and then, so the table stays small.
  if (now % 64 == 0) conn.Exec("DELETE FROM rate_limits WHERE window_start < $1", {std::to_string(window - 3600)});
  // The attempt that reaches the limit still passes; refused ones are counted too.
  return r.Integer(0, 0) <= limit.attempts;
}

}  // namespace server
