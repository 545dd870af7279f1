#pragma once
// What the browser program asks of its page (app/web/pre.js holds the page's side): the saved
// games' folder kept in the browser's storage, the page's audio, and messages to the player.
#include <string>

namespace web {

// The folder the page keeps in the browser's storage (IndexedDB) across visits.
constexpr const char* kStoreFolder = "/persist";

// True when the page could open the browser's storage and has read the folder back; false when
// the browser refused (a private window, storage switched off): the store then lives in memory.
bool storageAvailable();
// Writes the folder's changes to the browser's storage; returns at once, the copy finishes later.
void syncStorage();
// Pauses or resumes everything the page plays (the page in the background is silent).
void pauseAudio(bool paused);
// A line over the game, such as the end of the game; empty hides it.
void showMessage(const std::string& text);
// A warning in the browser's console, for the player or developer looking there.
void warnInConsole(const std::string& text);

}  // namespace web
