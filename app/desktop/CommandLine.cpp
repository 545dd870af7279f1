#include "CommandLine.h"

#include <cstdlib>

namespace desktop {
namespace {
bool parseSize(const std::string& s, int* w, int* h) {
    auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    char* end = nullptr;
    long wv = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x)
        return false;
    long hv = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0' || wv < 64 || hv < 64 || wv > 8192 || hv > 8192)
        return false;
    *w = static_cast<int>(wv);
    *h = static_cast<int>(hv);
    return true;
}
}  // namespace

const char* usageText() {
    return "usage: game [--resources DIR] [--lang xx] [--store FILE] [--size WxH]\n"
           "            [--headless-frames N [--screenshot FILE]]\n"
           "            [--ads-ready yes|no] [--video-ready yes|no]\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--resources") {
            if (!value(&c.resources))
                return std::nullopt;
        } else if (a == "--lang") {
            if (!value(&c.language))
                return std::nullopt;
        } else if (a == "--store") {
            if (!value(&c.store))
                return std::nullopt;
        } else if (a == "--size") {
            if (!value(&v))
                return std::nullopt;
            if (!parseSize(v, &c.width, &c.height)) {
                *error = "--size wants WxH, such as 540x960";
                return std::nullopt;
            }
        } else if (a == "--headless-frames") {
            if (!value(&v))
                return std::nullopt;
            c.headlessFrames = std::atoi(v.c_str());
            if (c.headlessFrames <= 0) {
                *error = "--headless-frames wants a positive number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(&c.screenshot))
                return std::nullopt;
        } else if (a == "--ads-ready" || a == "--video-ready") {
            if (!value(&v))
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
