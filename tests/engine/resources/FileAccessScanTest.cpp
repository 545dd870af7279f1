// The game's files reach the engine only through the resource layer (engine/src/resources): the
// same code then reads a folder (on a phone the app's assets copied to one, docs/android.md) or a
// browser build's preloaded files.
// This scans the sources of the engine, the game and the programs for the calls that open a file
// by its path and fails on any outside that layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRepository = fs::path(ENGINE_SOURCE_DIR).parent_path();

// Calls that open a file by path, and names of system files that another system lacks.
const std::vector<std::string> kPathOpeners = {
    "fopen(",    "ifstream",        "Mix_LoadWAV(", "Mix_LoadMUS(", "TTF_OpenFont(",
    "IMG_Load(", "SDL_RWFromFile(", "dlopen(",      "\"/usr/share", "\"/usr/lib",
};

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h";
}

struct Hit {
    std::string file;
    int line;
    std::string text;
};

std::vector<Hit> pathOpenersBelow(const std::vector<std::string>& folders, int* filesSeen) {
    std::vector<Hit> hits;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(kRepository / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            ++*filesSeen;
            std::ifstream in(entry.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                for (const std::string& opener : kPathOpeners) {
                    if (text.find(opener) != std::string::npos)
                        hits.push_back({fs::relative(entry.path(), kRepository).string(), n, text});
                }
            }
        }
    }
    return hits;
}

}  // namespace

TEST(FileAccessScan, GameFilesAreOpenedOnlyThroughTheResourceLayer) {
    int files = 0;
    std::vector<Hit> hits = pathOpenersBelow({"engine", "Classes", "app"}, &files);
    // The scan must see the sources, and the one place allowed to open files is seen too.
    ASSERT_GT(files, 100);
    bool layerSeen = false;
    std::ostringstream outside;
    for (const Hit& hit : hits) {
        if (hit.file.rfind("engine/src/resources/", 0) == 0) {
            layerSeen = true;
            continue;
        }
        outside << hit.file << ":" << hit.line << ": " << hit.text << "\n";
    }
    EXPECT_TRUE(layerSeen) << "the scan no longer finds the resource layer's own file reading";
    EXPECT_TRUE(outside.str().empty())
        << "files opened by path outside engine/src/resources; read them with "
           "Resources::readFile (bytes) and hand SDL a stream over the bytes:\n"
        << outside.str();
}
