#pragma once

#include <thread>

namespace travik {

// The system's font configuration, read on a thread of its own while the application connects
// to the display. Reading it (its files parsed, its font caches mapped) takes longer than
// anything else the window does before its first caption is measured, and nothing else needs
// the thread meanwhile; the first caption then finds it read. Joined when it goes.
std::jthread readFontConfigurationAhead();

} // namespace travik
