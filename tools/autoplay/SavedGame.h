#pragma once
// A mode's saved game as the store holds it: the values under the mode's keys, as text and as a
// digest, and a log of the digests the autoplayer saw between frames. Writes of one save happen
// inside one frame, so every digest in the log is a complete save; the process-death test
// (tests/reliability/) compares what a killed run left in the store against that log.
#include <cstdint>
#include <string>
#include <vector>

// "key=i:3 key2=s:text key3=-": `-` for an absent key, `i:` for a number (bools read 0 or 1),
// `s:` for a string, one key after the other in the order given.
std::string describeSavedGame(const std::vector<std::string>& keys);
// 16 hexadecimal digits of a 64-bit FNV-1a hash of the description.
std::string savedGameDigest(const std::vector<std::string>& keys);

// Appends "<frame> <digest>" each time the digest changes, and "<frame>" at least every
// kProgressFrames frames, each line with one write(2), so a SIGKILL never loses a line that was
// written and the log tells how far the run got.
class SaveLog {
  public:
    static constexpr long kProgressFrames = 30;

    SaveLog(const std::string& path, std::vector<std::string> keys);
    ~SaveLog();
    SaveLog(const SaveLog&) = delete;
    SaveLog& operator=(const SaveLog&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void afterFrame(long frame);

  private:
    void writeLine(const std::string& line);

    int fd_ = -1;
    std::vector<std::string> keys_;
    std::string lastDigest_;
    long lastLine_ = 0;
};
