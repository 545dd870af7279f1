/*
 * Turns the autoplayer's command line into a set of options, or into one error text. The parser
 * goes through the words once and checks each value as it meets it; rules that tie options
 * together wait until the last word, so the order of the options does not matter to them. The
 * first problem ends the parsing and no options are returned. The list of modes a run covers comes
 * from one helper, which the parser also uses to refuse a session where a single mode is needed.
 */
#include "AutoplayOptions.h"

#include <algorithm>
#include <cstdlib>

#include "Autoplayer.h"
#include "engine/base/Arguments.h"

// The defaults and limits quoted here are plain text, not taken from AutoplayOptions or the
// parser, so a changed option or default has to be changed here as well.
const char* autoplayUsage() {
    return "usage: autoplay [options]\n"
           "  --mode NAME       the mode to play: classic, block or lines (default block), or\n"
           "                    session: each mode in the menu's order, back to the menu through\n"
           "                    the pause dialog between them\n"
           "  --games N         games to finish (default 1; in a session, of each mode)\n"
           "  --seconds S       stop after S seconds of game time (frames / 60)\n"
           "  --menu-wait S     each menu shows S seconds before its button is tapped (a\n"
           "                    player's look at it; default: tapped after its first frame)\n"
           "  --seed N          the random draws of the game and of the player (default 1)\n"
           "  --screenshots DIR save a picture every --every seconds of game time there\n"
           "  --every S         seconds between pictures (default 5)\n"
           "  --size WxH        the headless screen in pixels (default 640x960); draws every\n"
           "                    frame, as for measuring the frames under callgrind\n"
           "  --lang xx         the device language (default en)\n"
           "  --resources DIR   the game's resource folder\n"
           "  --quiet           no progress line\n"
           "  --store FILE      play on this store file (default: a store in memory)\n"
           "  --background-every N  the app goes to the background and back every N frames\n"
           "  --save-log FILE   append the digest of every complete save of the mode there\n"
           "  --print-save      print the mode's saved game in --store, play nothing\n"
           "  --window          play in a window of --size (fitted to the desktop), presenting\n"
           "                    every frame, instead of headless\n"
           "  --frame-log FILE  write each frame's wall time in milliseconds there, one a line\n"
           "                    (in a window: its events, the frame, its present and the\n"
           "                    spare-time work after it)\n"
           "Plays headless (or in a window) through the engine's touches and prints a line\n"
           "per game.\n";
}

namespace {

// Every mode in turn.
constexpr const char* kSessionMode = "session";

// True when the whole text is a number above 0. strtod stops at the first character it cannot use,
// so "5s" fails because `end` is not at the terminator. Writing the test as !(v > 0) refuses NaN
// along with 0 and negative numbers. `*out` is left alone on failure.
bool positiveNumber(const std::string& text, double* out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(v > 0))
        return false;
    *out = v;
    return true;
}

}  // namespace

// A name other than session comes back as a list of one without being checked; the parser is what
// refuses unknown names.
std::vector<std::string> modesToPlay(const std::string& mode) {
    return mode == kSessionMode ? autoplayModes() : std::vector<std::string>{mode};
}

// `error` must point to a string, because it is written without a null check when an option is
// refused. An option given twice keeps its last value.
std::optional<AutoplayOptions> parseAutoplayOptions(const std::vector<std::string>& args,
                                                    std::string* error) {
    AutoplayOptions o;
    engine::ArgumentReader reader(args);
    // next() gives null after the last word. An option that takes a value reads it from the same
    // reader, so the value is not taken for an option in the next round.
    while (const std::string* arg = reader.next()) {
        const std::string& a = *arg;
        std::string v;
        bool ok = true;
        // Only sets a flag. Parsing goes on, so a bad option after it still fails.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--print-save") {
            o.printSave = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--frame-log") {
            ok = reader.value(&o.frameLog, error);
        } else if (a == "--store") {
            ok = reader.value(&o.store, error);
        } else if (a == "--save-log") {
            ok = reader.value(&o.saveLog, error);
        } else if (a == "--background-every") {
            ok = reader.value(&v, error);
            // `ok` is tested first: when the value is missing, the reader's own error stands and
            // is not replaced by this one. "0" is a valid integer but is refused by the second
            // test. The field may already hold the refused number, which does not matter as `o` is
            // then dropped.
            if (ok && (!engine::parseInteger(v, &o.backgroundEvery) || o.backgroundEvery <= 0)) {
                *error = "--background-every wants a positive number of frames";
                ok = false;
            }
        } else if (a == "--mode") {
            ok = reader.value(&o.mode, error);
            const auto modes = autoplayModes();
            // session is let through by name, since it stands for the list of modes and is not
            // looked up in it.
            if (ok && o.mode != kSessionMode &&
                std::find(modes.begin(), modes.end(), o.mode) == modes.end()) {
                *error = "--mode wants one of the modes this build has:";
                for (const std::string& m : modes)
                    *error += " " + m;
                *error += std::string(", or ") + kSessionMode;
                ok = false;
            }
        } else if (a == "--games") {
            ok = reader.value(&v, error);
            if (ok && (!engine::parseInteger(v, &o.games) || o.games <= 0)) {
                *error = "--games wants a positive number";
                ok = false;
            }
        } else if (a == "--seconds" || a == "--every" || a == "--menu-wait") {
            ok = reader.value(&v, error);
            // The three options share one check and differ only in the field written: "--every 2"
            // puts 2 into screenshotEvery.
            double* seconds = a == "--seconds" ? &o.seconds
                              : a == "--every" ? &o.screenshotEvery
                                               : &o.menuWait;
            if (ok && !positiveNumber(v, seconds)) {
                *error = a + " wants a positive number of seconds";
                ok = false;
            }
        } else if (a == "--seed") {
            // Read as a signed int so that "-3" can be recognised and refused before the cast to
            // unsigned. Unlike the counts above, 0 is allowed.
            int seed = 0;
            ok = reader.value(&v, error);
            if (ok && (!engine::parseInteger(v, &seed) || seed < 0)) {
                *error = "--seed wants a number from 0";
                ok = false;
            }
            o.seed = static_cast<unsigned>(seed);
        } else if (a == "--screenshots") {
            ok = reader.value(&o.screenshots, error);
        } else if (a == "--size") {
            ok = reader.value(&v, error);
            // Each side must lie between 64 and 8192 pixels, so "8x8" is refused although its form
            // is right.
            if (ok && !engine::parseSize(v, 64, 8192, &o.width, &o.height)) {
                *error = "--size wants WxH, such as 1080x1920";
                ok = false;
            }
            // Giving a size also asks for every frame to be drawn, even when the size equals the
            // default.
            o.draw = true;
        } else if (a == "--lang") {
            ok = reader.value(&o.language, error);
        } else if (a == "--resources") {
            ok = reader.value(&o.resources, error);
        } else {
            *error = "unknown option " + a;
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    // Checked after the loop so that `--save-log` may come before `--store`. When both options are
    // given, the message names `--print-save`.
    if ((o.printSave || !o.saveLog.empty()) && o.store.empty()) {
        *error = std::string(o.printSave ? "--print-save" : "--save-log") + " wants --store";
        return std::nullopt;
    }
    // Both options deal with the save of one mode. The length of the list is tested, not the name,
    // so a session is refused because it expands to several modes.
    if ((o.printSave || !o.saveLog.empty()) && modesToPlay(o.mode).size() != 1) {
        *error = std::string(o.printSave ? "--print-save" : "--save-log") + " wants one mode";
        return std::nullopt;
    }
    // Pictures are taken of the headless screen only.
    if (o.window && !o.screenshots.empty()) {
        *error = "--screenshots takes the headless screen's pictures: not with --window";
        return std::nullopt;
    }
    return o;
}
