// The log's sink and level: lines at or above the level reach the sink, every line is captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

// Collects what the sink receives as "level message" strings. Sink, level and records belong to
// the log and outlive a test, so both ends of the fixture reset them.
class LogSinkTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::clearLogRecords();
        engine::setLogSink([this](LogLevel level, std::string_view message) {
            received.push_back(std::string(engine::logLevelName(level)) + " " +
                               std::string(message));
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must go before the fixture does; a later log line
        // would otherwise write to a destroyed vector. SetUp does not set the level, so the next
        // test relies on Info being put back here.
        engine::setLogSink({});
        engine::setLogLevel(LogLevel::Info);
        engine::clearLogRecords();
    }
    std::vector<std::string> received;
};

TEST_F(LogSinkTest, TheLevelFiltersTheSinkNotTheCapture) {
    engine::setLogLevel(LogLevel::Warning);
    engine::log(LogLevel::Debug, "d");
    engine::logInfo("i");
    engine::logWarning("w");
    engine::logError("e");
    EXPECT_EQ(received, (std::vector<std::string>{"warning w", "error e"}));
    // Four records against two received lines: the filter sits between capture and sink.
    EXPECT_EQ(engine::logRecords().size(), 4u);

    received.clear();
    engine::setLogLevel(LogLevel::Debug);
    engine::log(LogLevel::Debug, "d");
    EXPECT_EQ(received, std::vector<std::string>{"debug d"});
}

TEST_F(LogSinkTest, TheDefaultLevelLeavesOutDebugLines) {
    engine::log(LogLevel::Debug, "d");
    engine::logInfo("i");
    EXPECT_EQ(received, std::vector<std::string>{"info i"});
}

TEST(LogLevelNames, ReadBackAndRefuseOthers) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(engine::logLevelNamed(engine::logLevelName(level)), level);
    // Names match whole and in lower case, so the short form "warn" is refused as well.
    for (const char* other : {"", "INFO", "warn", "verbose"})
        EXPECT_EQ(engine::logLevelNamed(other), std::nullopt) << other;
}

}  // namespace
