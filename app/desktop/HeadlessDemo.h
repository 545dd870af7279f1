#pragma once
// What the desktop program does where there is no display: it says so and plays each mode it
// has a few games headless with the autoplayer, saving pictures into a folder it names.
#include <string>

// Returns the program's exit status: 0 when every game ended without a fault.
int runHeadlessDemo(const std::string& resources, const std::string& language,
                    const std::string& screenshotFolder);
