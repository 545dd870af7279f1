/*
 * Keeps log messages in memory and shows those at or above the current level through a sink, or on
 * stderr when none is set. Every function works on one process-wide state that has no lock, so
 * calls have to be kept from overlapping. logOnce() and assertionFailed() do their own bookkeeping
 * first and then go through log() like the rest.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::vector<LogRecord> records;
    std::vector<std::string> assertions;
    // The transparent comparison lets logOnce() look up a string_view without building a string.
    std::set<std::string, std::less<>> onceKeys;
    bool echo = true;
    LogLevel level = LogLevel::Info;
    LogSink sink;
};

LogState& state() {
    // Created on first use, so logging also works while other files' static objects are being
    // constructed.
    static LogState s;
    return s;
}

void writeToStderr(LogLevel level, std::string_view message) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::optional<LogLevel> logLevelNamed(std::string_view name) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == logLevelName(level))
            return level;
    }
    return std::nullopt;
}

void setLogSink(LogSink sink) {
    state().sink = std::move(sink);
}

void setLogLevel(LogLevel level) {
    state().level = level;
}

LogLevel logLevel() {
    return state().level;
}

void log(LogLevel level, std::string_view message) {
    auto& s = state();
    // Recorded before the echo and level checks, so a message that is not shown still appears in
    // logRecords().
    s.records.push_back({level, std::string(message)});
    if (!s.echo || level < s.level)
        return;
    if (s.sink)
        s.sink(level, message);
    else
        writeToStderr(level, message);
}

void logInfo(std::string_view message) {
    log(LogLevel::Info, message);
}
void logWarning(std::string_view message) {
    log(LogLevel::Warning, message);
}
void logError(std::string_view message) {
    log(LogLevel::Error, message);
}

void logOnce(LogLevel level, std::string_view onceKey, std::string_view message) {
    auto& keys = state().onceKeys;
    // The key alone decides: a later message under the same key is dropped even if its text or
    // level differs.
    if (keys.find(onceKey) != keys.end())
        return;
    keys.emplace(onceKey);
    log(level, message);
}

void assertionFailed(std::string_view source, std::string_view message) {
    std::string line = std::string(source) + ": " + std::string(message);
    state().assertions.push_back(line);
    log(LogLevel::Error, "assertion failed: " + line);
}

const std::vector<LogRecord>& logRecords() {
    return state().records;
}
const std::vector<std::string>& assertionRecords() {
    return state().assertions;
}

void clearLogRecords() {
    auto& s = state();
    s.records.clear();
    s.assertions.clear();
    // Forgetting the keys lets logOnce() report again. Echo, level and sink keep their settings.
    s.onceKeys.clear();
}

void setLogEcho(bool echo) {
    state().echo = echo;
}

}  // namespace engine
