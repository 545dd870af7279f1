// The engine's core (engine/src, engine/include) knows no backend: only the backends folder and
// the apps that choose a backend include its headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kEngine = ENGINE_SOURCE_DIR;

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp";
}

// Every header below engine/backends, by the name an include would use ("sdl/SdlPlatform.h")
// and by its file name alone.
std::set<std::string> backendHeaderNames() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kEngine / "backends")) {
        if (e.is_regular_file() && e.path().extension() == ".h") {
            names.insert(fs::relative(e.path(), kEngine / "backends").generic_string());
            names.insert(e.path().filename().string());
        }
    }
    return names;
}

// "file:line includes name" for every include of a backend header below `folder`.
std::vector<std::string> backendIncludesIn(const fs::path& folder,
                                           const std::set<std::string>& backend) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || !isSource(e.path()))
            continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string name = m[1].str();
            const std::string file = fs::path(name).filename().string();
            if (backend.count(name) || backend.count(file))
                found.push_back(fs::relative(e.path(), kEngine).generic_string() + ":" +
                                std::to_string(n) + " includes " + name);
        }
    }
    return found;
}

}  // namespace

TEST(BackendIncludesTest, NoCoreFileIncludesABackendHeader) {
    const auto backend = backendHeaderNames();
    ASSERT_TRUE(backend.count("sdl/SdlPlatform.h")) << "the backends folder moved? " << kEngine;
    for (const char* core : {"src", "include"}) {
        SCOPED_TRACE(core);
        EXPECT_EQ(backendIncludesIn(kEngine / core, backend), std::vector<std::string>{});
    }
}
