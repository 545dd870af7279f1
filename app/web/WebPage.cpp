/*
 * Runs inline JavaScript on the page; all but the console warning need Module.starPuzzle to exist
 * before they are called.
 */
#include "WebPage.h"

#include <emscripten.h>

namespace web {

bool storageAvailable() {
    return EM_ASM_INT({ return Module.starPuzzle.storageReady ? 1 : 0; }) != 0;
}

void syncStorage() {
    EM_ASM({ Module.starPuzzle.syncStorage(); });
}

void pauseAudio(bool paused) {
    EM_ASM({ Module.starPuzzle.pauseAudio($0 != 0); }, paused ? 1 : 0);
}

// Only a pointer crosses over, so UTF8ToString must copy the text before this call returns.
void showMessage(const std::string& text) {
    EM_ASM({ Module.starPuzzle.showMessage(UTF8ToString($0)); }, text.c_str());
}

void warnInConsole(const std::string& text) {
    EM_ASM({ console.warn(UTF8ToString($0)); }, text.c_str());
}

}  // namespace web
