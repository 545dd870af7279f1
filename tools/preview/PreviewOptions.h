#pragma once
// The command line of layout-preview.
#include <optional>
#include <string>
#include <vector>

namespace preview {

struct PreviewOptions {
    std::string layout;  // resource name of the layout file ("PauseLayer.ccbi")
    std::string language = "en";
    int designWidth = 320;  // design units; the height follows the pixels (fixed width)
    int designHeight = 480;
    int pixelWidth = 0;  // screen pixels; 0: the design size times the content scale
    int pixelHeight = 0;
    bool showAll = false;         // the whole design area with bands, instead of fixed width
    std::string out;              // PNG file
    std::string allLanguagesDir;  // one PNG per language in this folder instead of `out`
    int frames = 60;              // frames of 1/60 s stepped before the screenshot
    std::string sequence;         // a sequence of the layout to run after loading
    std::string resources;        // resource root; empty: the repository's Resources
    std::string backdrop;         // a picture centred behind the layout (a dialog's screen)
    bool localize = false;        // text keys in labels and button titles become their texts
    bool gameClasses = false;     // the game's own loaders build the classes they know
    bool quietClasses = false;    // no log line for classes built as their kind
    bool help = false;
};

// Parses the arguments after the program name; nullopt with `error` set on a bad command line.
std::optional<PreviewOptions> parsePreviewOptions(const std::vector<std::string>& args,
                                                  std::string* error);
const char* previewUsage();

// "320x480" -> 320, 480; false for anything else or sides outside 1..8192.
bool parseSize(const std::string& text, int* width, int* height);

}  // namespace preview
