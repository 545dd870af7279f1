#pragma once
// The engine's log. Every line also goes to stderr; tests read the captured lines.
// The assertion log records failed expectations of game code (a missing layout member, ...) with
// the source name the caller gives, such as "Classes/PauseLayer"; it never aborts.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view message);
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
