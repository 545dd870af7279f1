#include "WebPage.h"

#include <emscripten.h>

#include <set>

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

void showMessage(const std::string& text) {
    EM_ASM({ Module.starPuzzle.showMessage(UTF8ToString($0)); }, text.c_str());
}

void logToConsoleOnce(const std::string& key, const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(key).second)
        EM_ASM({ console.warn(UTF8ToString($0)); }, text.c_str());
}

}  // namespace web
