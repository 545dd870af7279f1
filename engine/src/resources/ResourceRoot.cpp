/*
 * Finds the folder the program runs from and picks, from candidate folders in order, the first
 * that holds every required file. When none does, the caller gets nothing and, if it asked, a text
 * saying what each candidate lacked.
 */
#include "engine/resources/ResourceRoot.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string folder = base;
    SDL_free(base);
    // Stops at one character, so the root folder stays "/" and does not become empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::optional<std::string> findResourceRoot(const std::vector<std::string>& candidates,
                                            const std::vector<std::string>& required,
                                            std::string* error) {
    std::string looked;
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        const fs::path folder = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
        std::string missing;
        if (!fs::is_directory(folder, ec)) {
            missing = "no such folder";
        } else {
            for (const std::string& name : required) {
                // Missing files a and b read as "no a, b"; a text still empty after the loop means
                // the folder is complete.
                if (!fs::is_regular_file(folder / name, ec))
                    missing += (missing.empty() ? "no " : ", ") + name;
            }
        }
        if (missing.empty())
            return folder.string();
        looked += (looked.empty() ? "" : "; ") + folder.string() + " (" + missing + ")";
    }
    if (error) {
        *error = candidates.empty() ? "no resource folder to look in"
                                    : "no complete resource folder: looked in " + looked;
    }
    return std::nullopt;
}

}  // namespace engine
