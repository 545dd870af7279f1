#pragma once
// Choosing the folder that holds the game's files when a program starts.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The folder of the running program (absolute, no trailing '/'); empty when it cannot be told.
std::string programFolder();

// The first of `candidates` that is a folder holding every one of `required` (resource names),
// made absolute. Otherwise nullopt, and `error` is one line naming each folder looked in and what
// was missing there.
std::optional<std::string> findResourceRoot(const std::vector<std::string>& candidates,
                                            const std::vector<std::string>& required,
                                            std::string* error);

}  // namespace engine
