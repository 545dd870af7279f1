// Guards the committed sounds: every file the game plays exists and is in a form the audio
// backend reads (16-bit mono PCM for WAV, an MPEG audio stream for MP3).

#include <gtest/gtest.h>

#include <cstdint>

#include "TextFileGrammar.h"

using namespace asset_checks;

namespace {

const char* const kSounds[] = {
    "game_music.mp3",     "button_click.wav",   "syms.wav",         "bubbleStick.mp3",
    "tap-0.mp3",          "tap-1.mp3",          "tap-2.mp3",        "tap-3.mp3",
    "Good.wav",           "info_swoop_in1.wav", "finish-stage.wav", "win.wav",
    "gameover-short.mp3",
};

uint32_t littleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Empty when the bytes are a RIFF WAVE file of 16-bit mono PCM at 22050 or 44100 Hz with sound
// in it; otherwise what is wrong.
std::string wavProblem(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE")) {
        return "not a RIFF WAVE file";
    }
    bool formatOk = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = littleEndian(bytes, at + 4, 4);
        if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
            uint32_t format = littleEndian(bytes, at + 8, 2);
            uint32_t channels = littleEndian(bytes, at + 10, 2);
            uint32_t rate = littleEndian(bytes, at + 12, 4);
            uint32_t bits = littleEndian(bytes, at + 22, 2);
            if ((format != 1 && format != 0xFFFE) || channels != 1 || bits != 16 ||
                (rate != 22050 && rate != 44100)) {
                return "not 16-bit mono PCM at 22050 or 44100 Hz";
            }
            formatOk = true;
        } else if (id == "data") {
            if (!formatOk) {
                return "data before the format chunk";
            }
            return size > 0 && at + 8 + size <= bytes.size() ? "" : "empty or cut data";
        }
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

bool looksLikeMp3(const std::string& bytes) {
    if (bytes.size() < 4) {
        return false;
    }
    if (bytes.compare(0, 3, "ID3") == 0) {
        return true;
    }
    // MPEG audio frame sync: eleven set bits, then a layer III header.
    unsigned char b0 = bytes[0], b1 = bytes[1];
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) == 0x02;
}

TEST(SoundFilesTest, EveryPlayedFileExistsInAReadableForm) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        std::optional<std::string> bytes = readWholeFile(resourcesDir() / "sounds" / name);
        ASSERT_TRUE(bytes) << "missing; run tools/make-sounds";
        std::string file = name;
        if (file.ends_with(".wav")) {
            EXPECT_EQ(wavProblem(*bytes), "");
        } else {
            EXPECT_TRUE(looksLikeMp3(*bytes));
        }
    }
}

}  // namespace
