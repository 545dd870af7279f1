#include "HostLogSink.h"

// Off a phone (the JVM test) the engine's own stderr sink stays.
void installHostLogSink() {}
