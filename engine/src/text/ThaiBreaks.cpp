#include "text/ThaiBreaks.h"

#include <thai/thbrk.h>
#include <thai/thwchar.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "text/CharClasses.h"

namespace engine::text {
namespace {

struct BreakerDeleter {
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

// A word dictionary the game ships (libthai's trie format) wins over the one libthai finds
// itself. libthai reads a dictionary from a file only, so the resource layer names its path.
ThBrk* openBreaker() {
    Resources& resources = Resources::instance();
    if (resources.exists(kThaiDictionaryName)) {
        const std::string path = resources.fullPathFor(kThaiDictionaryName);
        if (ThBrk* brk = th_brk_new(path.c_str()))
            return brk;
        logOnce(LogLevel::Warning, "libthai-dictionary-shipped",
                "libthai cannot read the dictionary " + path + "; trying its own");
    }
    ThBrk* brk = th_brk_new(nullptr);
    if (!brk) {
        logOnce(LogLevel::Warning, "libthai-dictionary",
                std::string("libthai finds no word dictionary (neither \"") + kThaiDictionaryName +
                    "\" below the resource roots nor its own); Thai text breaks at spaces only");
    }
    return brk;
}

// Opened on first use and kept: loading the dictionary is the expensive part.
ThBrk* breaker() {
    static std::unique_ptr<ThBrk, BreakerDeleter> brk(openBreaker());
    return brk.get();
}

}  // namespace

std::vector<std::size_t> thaiWordBreaks(std::u32string_view text) {
    std::vector<std::size_t> breaks;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isThai(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isThai(text[end]))
            ++end;
        ThBrk* brk = breaker();
        if (!brk)
            return {};
        // libthai reads TIS-620 bytes, one per Thai character.
        std::basic_string<thchar_t> tis;
        tis.reserve(end - i);
        for (std::size_t k = i; k < end; ++k)
            tis.push_back(th_uni2tis(static_cast<thwchar_t>(text[k])));
        std::vector<int> positions(tis.size() + 1);
        const int found = th_brk_find_breaks(brk, tis.c_str(), positions.data(), positions.size());
        for (int k = 0; k < found; ++k) {
            const auto at = static_cast<std::size_t>(positions[static_cast<std::size_t>(k)]);
            // Offset 0 and the run's end are not between two Thai characters, so they are dropped.
            if (at > 0 && at < tis.size())
                breaks.push_back(i + at);
        }
        i = end;
    }
    return breaks;
}

}  // namespace engine::text
