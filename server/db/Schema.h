#pragma once
// The server's tables and functions, made on first start; servers starting at once on one
// database take turns.

#include "server/db/PgConnection.h"

namespace server {

void CreateSchema(PgConnection& conn);

}  // namespace server
