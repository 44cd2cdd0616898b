#pragma once
// What the server tests share: servers of the built executable (MV_SERVER_BINARY).

#include <gtest/gtest.h>

#include "tests/server/ServerProcess.h"

// Skips the test when the PostgreSQL programs are missing.
#define MV_REQUIRE_POSTGRES()                                                              \
  if (!server::LocalCluster::BinariesPresent())                                            \
  GTEST_SKIP() << "PostgreSQL 15 is not installed (" << server::LocalCluster::kBinDir << ")"
