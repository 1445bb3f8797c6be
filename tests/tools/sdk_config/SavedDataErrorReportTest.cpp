/*
 * Checks that a saved-data file damaged between two runs is made good from its backup, and that
 * the damage is reported over HTTP to the address set as the API server. The test saves a value
 * twice, overwrites the main file with text that does not parse, restarts the store and then looks
 * at both the value and the report.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tools/devserver/ApiService.h"
#include "tools/devserver/DevServer.h"

using Wrenfield::SavedData;

namespace {

class SavedDataErrorReportTest : public testing_support::SdkCoreTest {};

// The development server plays the API server for the store's error reports.
TEST_F(SavedDataErrorReportTest, CorruptMainFileIsReportedToTheApiServer) {
    devserver::DevServer server;
    auto& api = server.Add<devserver::ApiService>();
    ASSERT_GT(server.Start(), 0);
    engine::BuildSettings::Set(SavedData::API_SERVER_SETTING, server.BaseUrl());

    StartStore();
    SavedData::SetString("coins", "120");
    SavedData::Save();  // the second save keeps the first file as the backup
    SavedData::WaitForPendingSaves();
    ASSERT_TRUE(engine::Files::WriteText(DataPath() / SavedData::SAVED_DATA_FILE, "{ not the saved data"));

    Restart();
    EXPECT_EQ(SavedData::GetString("coins"), "120");
    // The report travels over HTTP, so the loop polls for at least two seconds and stops early at
    // the first one.
    for (int i = 0; i < 2000 && api.Reports().Count() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto reports = api.Reports().All();
    ASSERT_GE(reports.size(), 1u);
    EXPECT_EQ(reports[0].path, devserver::ApiService::TEMP_EVENT_PATH);
    EXPECT_EQ(reports[0].Param("param1"), "saved_data_error_v2");
    EXPECT_EQ(reports[0].Param("bundle_id"), BUNDLE_ID);
    server.Stop();
}

}  // namespace
