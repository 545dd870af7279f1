/*
 * Routes engine log messages to Android's log, mapping each level to a priority.
 */
#include <android/log.h>

#include <string>

#include "HostLogSink.h"
#include "engine/base/Log.h"

namespace {

int priorityOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug:
            return ANDROID_LOG_DEBUG;
        case engine::LogLevel::Info:
            return ANDROID_LOG_INFO;
        case engine::LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case engine::LogLevel::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}

}  // namespace

void installHostLogSink() {
    engine::setLogSink([](engine::LogLevel level, std::string_view message) {
        // A string_view need not end in a zero byte, which the C call needs; the temporary copy
        // lasts until it returns.
        __android_log_write(priorityOf(level), "star-puzzle", std::string(message).c_str());
    });
}
