#pragma once
// The one registry of the game classes that layout files name ("class" of a node): the game, the
// tests and the layout previewer all read layouts through it, so a layout that nests another game
// class gets that class, built as the game builds it. The screen framework only declares the
// list; the game's one file that knows every screen, Classes/GameScreens.cpp, defines it, and
// adding a screen adds one line there (docs/screens.md).
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"

// Registers every game class in `library` (Classes/GameScreens.cpp).
void registerGameClasses(engine::LoaderLibrary& library);

// A library holding every game class, made on first use and shared by every read.
engine::RefPtr<engine::LoaderLibrary> gameLoaderLibrary();

// A class whose loader only makes a new object.
template <typename T>
void registerScreenClass(engine::LoaderLibrary& library) {
    library.registerLoader(T::kClassName, [] { return engine::makeRef<T>(); });
}
