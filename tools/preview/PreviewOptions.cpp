/*
 * Turns the command line into one PreviewOptions value: a single left-to-right pass fills the
 * fields, then checks that span several options run once the pass is over. A bad value, an unknown
 * option or a broken combination ends the parse with nullopt. The messages set here are written
 * through `error` without a null test, so the caller must pass a real string.
 */
#include "PreviewOptions.h"

#include "engine/base/Arguments.h"

namespace preview {
namespace {
constexpr int kLargestSide = 8192;
}  // namespace

bool parseSize(const std::string& text, int* width, int* height) {
    return engine::parseSize(text, 1, kLargestSide, width, height);
}

const char* previewUsage() {
    return "usage: layout-preview --layout FILE.ccbi (--out FILE.png | --all-languages DIR)\n"
           "         [--lang CODE] [--size WxH] [--pixels WxH] [--show-all] [--frames N]\n"
           "         [--sequence NAME] [--resources DIR] [--localize] [--game-classes]\n"
           "         [--quiet-classes] [--backdrop PICTURE]\n"
           "  --size      design units (default 320x480; fixed width: the height follows\n"
           "              the pixels)\n"
           "  --pixels    screen pixels (default: the design size times 2)\n"
           "  --show-all  the whole design area, with bands where the shapes differ\n"
           "  --frames    frames of 1/60 s before the screenshot (default 60)\n"
           "  --sequence  run this sequence of the layout after loading\n"
           "  --localize  show the texts of the keys in labels and button titles\n"
           "  --backdrop  a picture (images/bg_game.png) centred behind the layout\n"
           "  --game-classes   build the game's classes with the game's loaders\n"
           "  --quiet-classes  no log line for a class built as its kind\n"
           "  --all-languages  writes DIR/<layout>-<code>.png for every language\n";
}

std::optional<PreviewOptions> parsePreviewOptions(const std::vector<std::string>& args,
                                                  std::string* error) {
    // Options that are not given keep the defaults of the struct, and a repeated option overwrites
    // its earlier value.
    PreviewOptions o;
    engine::ArgumentReader reader(args);
    while (const std::string* arg = reader.next()) {
        const std::string& a = *arg;
        std::string v;
        // Returns before the checks at the end, so --help works without --layout, though the
        // options before it must still parse.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else if (a == "--layout") {
            if (!reader.value(&o.layout, error))
                return std::nullopt;
        } else if (a == "--lang") {
            if (!reader.value(&o.language, error))
                return std::nullopt;
        } else if (a == "--out") {
            if (!reader.value(&o.out, error))
                return std::nullopt;
        } else if (a == "--all-languages") {
            if (!reader.value(&o.allLanguagesDir, error))
                return std::nullopt;
        } else if (a == "--resources") {
            if (!reader.value(&o.resources, error))
                return std::nullopt;
        } else if (a == "--backdrop") {
            if (!reader.value(&o.backdrop, error))
                return std::nullopt;
        } else if (a == "--sequence") {
            if (!reader.value(&o.sequence, error))
                return std::nullopt;
        } else if (a == "--size" || a == "--pixels") {
            if (!reader.value(&v, error))
                return std::nullopt;
            // One branch serves both options: "--pixels 640x960" fills pixelWidth and pixelHeight
            // and leaves the design size alone.
            const bool design = a == "--size";
            if (!parseSize(v, design ? &o.designWidth : &o.pixelWidth,
                           design ? &o.designHeight : &o.pixelHeight)) {
                *error = a + " wants WxH, such as " + (design ? "320x480" : "640x960");
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!reader.value(&v, error))
                return std::nullopt;
            // The range test runs only after a successful parse, so 0 and text that is no integer
            // share one message.
            if (!engine::parseInteger(v, &o.frames) || o.frames < 1) {
                *error = "--frames wants a number of frames of at least 1";
                return std::nullopt;
            }
        } else if (a == "--show-all") {
            o.showAll = true;
        } else if (a == "--localize") {
            o.localize = true;
        } else if (a == "--game-classes") {
            o.gameClasses = true;
        } else if (a == "--quiet-classes") {
            o.quietClasses = true;
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.layout.empty()) {
        *error = "--layout is missing";
        return std::nullopt;
    }
    // The two tests are equal both when neither target is given and when both are, so exactly one
    // gets through.
    if (o.out.empty() == o.allLanguagesDir.empty()) {
        *error = "give either --out FILE.png or --all-languages DIR";
        return std::nullopt;
    }
    // The default is "en", so only an explicitly empty code ends here, even with --all-languages.
    if (o.language.empty()) {
        *error = "--lang wants a language code, such as en";
        return std::nullopt;
    }
    // Zero means --pixels was not given, since parseSize accepts no side below 1. This waits until
    // the loop is done so that --size counts wherever it stands: "--size 320x568" alone gives
    // 640x1136 pixels.
    if (o.pixelWidth == 0) {
        o.pixelWidth = o.designWidth * 2;
        o.pixelHeight = o.designHeight * 2;
    }
    return o;
}

}  // namespace preview
