#include "SavedGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/storage/KeyValueStore.h"

std::string describeSavedGame(const std::vector<std::string>& keys) {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Not a value the game writes: a string read that returns it found a number.
    static const std::string kNotAString("\x01\x02not a string", 15);
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty())
            text += ' ';
        text += key + '=';
        if (!store.has(key)) {
            text += '-';
            continue;
        }
        const std::string value = store.getString(key, kNotAString);
        text += value != kNotAString ? "s:" + value : "i:" + std::to_string(store.getInt(key, 0));
    }
    return text;
}

std::string savedGameDigest(const std::vector<std::string>& keys) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : describeSavedGame(keys)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

SaveLog::SaveLog(const std::string& path, std::vector<std::string> keys) : keys_(std::move(keys)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

SaveLog::~SaveLog() {
    if (fd_ >= 0)
        ::close(fd_);
}

void SaveLog::writeLine(const std::string& line) {
    const std::string text = line + '\n';
    // One write: a line is in the file whole, or not at all. A line that could not be written
    // shows as a save missing from the log, which the checker reports.
    [[maybe_unused]] const ssize_t written = ::write(fd_, text.data(), text.size());
}

void SaveLog::afterFrame(long frame) {
    if (fd_ < 0)
        return;
    const std::string digest = savedGameDigest(keys_);
    if (digest != lastDigest_) {
        lastDigest_ = digest;
        lastLine_ = frame;
        writeLine(std::to_string(frame) + ' ' + digest);
    } else if (frame - lastLine_ >= kProgressFrames) {
        lastLine_ = frame;
        writeLine(std::to_string(frame));
    }
}
