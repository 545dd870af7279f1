/*
 * Turns the desktop program's arguments into a CommandLine value, or into one error message when
 * an option is unknown or its value is refused. The parser walks the arguments once; an option
 * either sets a flag or takes its value from the same reader, and small helpers check the values
 * that must be one of a few words. A failure travels back as false plus a text written through the
 * shared error pointer, and the first one ends the parse. Nothing is printed or applied here: main
 * prints the texts, fills in fields left empty and acts on the result.
 */
#include "CommandLine.h"

#include <limits>

#include "engine/base/Arguments.h"
#include "engine/base/Log.h"

namespace desktop {

const char* usageText() {
    // The pieces join into one string literal, so the pointer stays valid and must not be freed.
    // The defaults named in it are copies: change them together with the initialisers in
    // CommandLine and the fallbacks in main.
    return "usage: game [options]\n"
           "  --size WxH           the phone screen in pixels (default 1080x1920; try 1080x2340\n"
           "                       with --notch yes or no, or 320x440); the window shows it\n"
           "                       fitted to the desktop and may be resized\n"
           "  --notch yes|no       whether the phone reports a notch (default no)\n"
           "  --lang xx            the device language, such as en, zh, ar (default: from the\n"
           "                       environment)\n"
           "  --store FILE         the saved games and settings (default: star-puzzle/ in\n"
           "                       $XDG_DATA_HOME, else ~/.local/share)\n"
           "  --scene NAME         start on menu, classic, lines or block (default menu); demo\n"
           "                       is the engine's demo screen, used for measuring the engine\n"
           "  --ads-ready yes|no   interstitial advertisements ready (default yes)\n"
           "  --video-ready yes|no rewarded videos ready (default yes)\n"
           "  --screenshots DIR    where F12 saves numbered screenshots (default: screenshots/\n"
           "                       beside the store)\n"
           "  --resources DIR      the game's resource folder (default: ../share/star-puzzle\n"
           "                       beside the program when installed, else Resources/ beside\n"
           "                       it)\n"
           "  --headless-frames N  run N frames without a window, then exit\n"
           "  --screenshot FILE    with --headless-frames: save the last frame as PNG\n"
           "  --log-input          log every touch and key the window delivers\n"
           "  --log-level LEVEL    debug, info, warning or error (default: "
           "$STAR_PUZZLE_LOG_LEVEL,\n"
           "                       else info)\n"
           "  --version            the program's version\n"
           "  --help               this text\n"
           "Every option also takes its value as --option=value.\n"
           "In the window: the mouse is the finger, Escape is the back key, F11 toggles full\n"
           "screen, F12 saves a screenshot; minimising or leaving the window pauses the game.\n";
}

std::string versionText() {
    return std::string("star-puzzle ") + STAR_PUZZLE_VERSION;
}

namespace {

// Writes `out` only for an exact lower-case yes or no, so a refused value leaves it as it was.
// `--notch Yes`, for example, fails with "--notch wants yes or no".
bool yesNo(const std::string& option, const std::string& value, bool* out, std::string* error) {
    if (value != "yes" && value != "no") {
        *error = option + " wants yes or no";
        return false;
    }
    *out = value == "yes";
    return true;
}

// A new StartScene value needs a branch here, its name in the message below and in the usage text,
// and a case in DesktopApp::onLaunched.
bool sceneNamed(const std::string& value, StartScene* out, std::string* error) {
    if (value == "menu")
        *out = StartScene::Menu;
    else if (value == "classic")
        *out = StartScene::Classic;
    else if (value == "lines")
        *out = StartScene::Lines;
    else if (value == "block")
        *out = StartScene::Block;
    else if (value == "demo")
        *out = StartScene::Demo;
    else {
        *error = "--scene wants menu, classic, lines, block or demo";
        return false;
    }
    return true;
}

}  // namespace

// `args` must not include the program's name, which would be refused as an unknown option; main
// passes argv from index 1. `error` must not be null, since the failing branches write through it
// unchecked.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
    CommandLine c;
    engine::ArgumentReader reader(args);
    while (const std::string* arg = reader.next()) {
        const std::string& a = *arg;
        std::string v;
        // A branch that fails clears this once the message is set, so the one check after the
        // chain can drop the half-filled result.
        bool ok = true;
        if (a == "--") {
            // The conventional end of options; the program takes no other arguments.
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so `--help --bogus` still ends as an error and main
            // prints the message instead of plain help.
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--log-level") {
            ok = reader.value(&c.logLevel, error);
            // The level is kept as text because an empty one sends main to the environment
            // variable. A bad name has to be caught here: the message main prints for an unknown
            // level names only that variable, not the option.
            if (ok && !engine::logLevelNamed(c.logLevel)) {
                *error = "--log-level wants debug, info, warning or error";
                ok = false;
            }
        } else if (a == "--log-input") {
            c.logInput = true;
        } else if (a == "--resources") {
            ok = reader.value(&c.resources, error);
        } else if (a == "--lang") {
            ok = reader.value(&c.language, error);
        } else if (a == "--store") {
            ok = reader.value(&c.store, error);
        } else if (a == "--screenshots") {
            ok = reader.value(&c.screenshots, error);
        } else if (a == "--size") {
            ok = reader.value(&v, error);
            // 64 and 8192 are the limits passed for the two sides. `--size 1080x2340` sets width
            // to 1080 and height to 2340.
            if (ok && !engine::parseSize(v, 64, 8192, &c.width, &c.height)) {
                *error = "--size wants WxH in pixels, such as 1080x2340";
                ok = false;
            }
        } else if (a == "--notch") {
            // The && matters: when the option has no value, yesNo is not run on the empty `v` and
            // cannot replace the reader's message with its own.
            ok = reader.value(&v, error) && yesNo(a, v, &c.notch, error);
        } else if (a == "--scene") {
            ok = reader.value(&v, error) && sceneNamed(v, &c.scene, error);
        } else if (a == "--headless-frames") {
            // The lower limit is 1 because main reads a headlessFrames of 0, the default, as a run
            // in a window.
            ok = reader.value(&v, error) &&
                 engine::parseIntegerOption(a, v, 1, std::numeric_limits<int>::max(),
                                            &c.headlessFrames, error);
        } else if (a == "--screenshot") {
            // Not checked against --headless-frames here; main looks for a HeadlessPlatform after
            // the run and exits with 1 if a picture was asked for and there is none.
            ok = reader.value(&c.screenshot, error);
        } else if (a == "--ads-ready") {
            ok = reader.value(&v, error) && yesNo(a, v, &c.interstitialReady, error);
        } else if (a == "--video-ready") {
            ok = reader.value(&v, error) && yesNo(a, v, &c.rewardedReady, error);
        } else {
            *error = "unknown option " + a;
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    return c;
}

}  // namespace desktop
