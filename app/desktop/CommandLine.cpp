#include "CommandLine.h"

#include <limits>

#include "engine/base/Arguments.h"

namespace desktop {

const char* usageText() {
    return "usage: game [--resources DIR] [--lang xx] [--store FILE] [--size WxH]\n"
           "            [--headless-frames N [--screenshot FILE]]\n"
           "            [--ads-ready yes|no] [--video-ready yes|no] [--scene "
           "block|classic|lines]\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
    CommandLine c;
    engine::ArgumentReader reader(args);
    while (const std::string* arg = reader.next()) {
        const std::string& a = *arg;
        std::string v;
        if (a == "--") {
            // The conventional end of options; the program takes no other arguments.
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--resources") {
            if (!reader.value(&c.resources, error))
                return std::nullopt;
        } else if (a == "--lang") {
            if (!reader.value(&c.language, error))
                return std::nullopt;
        } else if (a == "--store") {
            if (!reader.value(&c.store, error))
                return std::nullopt;
        } else if (a == "--size") {
            if (!reader.value(&v, error))
                return std::nullopt;
            if (!engine::parseSize(v, 64, 8192, &c.width, &c.height)) {
                *error = "--size wants WxH, such as 540x960";
                return std::nullopt;
            }
        } else if (a == "--headless-frames") {
            if (!reader.value(&v, error))
                return std::nullopt;
            if (!engine::parseIntegerOption(a, v, 1, std::numeric_limits<int>::max(),
                                            &c.headlessFrames, error))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!reader.value(&c.screenshot, error))
                return std::nullopt;
        } else if (a == "--scene") {
            if (!reader.value(&c.scene, error))
                return std::nullopt;
            if (c.scene != "block" && c.scene != "classic" && c.scene != "lines") {
                *error = "--scene wants block, classic or lines";
                return std::nullopt;
            }
        } else if (a == "--ads-ready" || a == "--video-ready") {
            if (!reader.value(&v, error))
                return std::nullopt;
            if (v != "yes" && v != "no") {
                *error = a + " wants yes or no";
                return std::nullopt;
            }
            (a == "--ads-ready" ? c.interstitialReady : c.rewardedReady) = v == "yes";
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace desktop
