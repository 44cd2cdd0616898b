#pragma once
// Attempt counters shared by every server of the database: fixed windows per bucket
// ("address:<ip>", "account:<hash of the e-mail>").

#include <string>

#include "server/db/PgConnection.h"

namespace server {

struct RateLimit {
  int attempts;        // allowed per window
  int windowSeconds;
};

// Counts one attempt in the bucket; false when the bucket is over its limit in this window.
bool TakeAttempt(PgConnection& conn, const std::string& bucket, const RateLimit& limit);

}  // namespace server
