#pragma once
// Where the engine's log goes inside the app: Android's log on a phone (tag "star-puzzle"), the
// engine's default (stderr) in the JVM test. CMake builds one of the two sources.
void installHostLogSink();
