#pragma once
// The engine's log. Every line goes to the sink (stderr unless the program installs another,
// such as Android's log) when its level is at or above the log level; tests read the captured
// lines, which keep every level.
// The assertion log records failed expectations of game code (a missing layout member, ...) with
// the source name the caller gives, such as "Classes/PauseLayer"; it never aborts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view message);

// Where lines go. An empty function restores the default: "[level] message" on stderr.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;
void setLogSink(LogSink sink);
// Lines below `level` are not handed to the sink (they are still captured). Default: Info.
void setLogLevel(LogLevel level);
LogLevel logLevel();
// "debug", "info", "warning", "error"; nullopt for anything else.
std::optional<LogLevel> logLevelNamed(std::string_view name);
const char* logLevelName(LogLevel level);
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// Logs `message` once per `onceKey` for the life of the process (used for "cannot load X").
void logOnce(LogLevel level, std::string_view onceKey, std::string_view message);

// Records an assertion failure: "<source>: <message>". Never aborts.
void assertionFailed(std::string_view source, std::string_view message);

struct LogRecord {
    LogLevel level;
    std::string text;
};

// Captured lines since the last clear, for tests.
const std::vector<LogRecord>& logRecords();
const std::vector<std::string>& assertionRecords();
void clearLogRecords();
// Silences stderr echo (tests that provoke many errors); capture continues.
void setLogEcho(bool echo);

}  // namespace engine
