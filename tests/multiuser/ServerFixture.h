#pragma once

#include "TempDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

// A fresh return database on the PostgreSQL test server of $ZYL_TEST_PG, named "ZYL08" in
// the alias file; the test is skipped, saying why, when there is no server.
class ServerFixture : public ::testing::Test
{
public:
    // Why the PostgreSQL tests cannot run here; nullopt when they can.
    static std::optional<std::string> whyNoServer();

protected:
    void SetUp() override;
    void TearDown() override { db.reset(); }

    // Runs $ZYL_TEST_PG_CTL with "stop" or "start"; fails the test when it does not succeed.
    static void controlServer(const QString &action);
    // The gift lines of a taxpayer as CAT|BEDRAG, in the order they were added.
    QStringList lines(int taxpayer);
    // Every row of every table that belongs to the taxpayer.
    QStringList rowsOf(int taxpayer);

    std::unique_ptr<TempDatabase> db;
};
