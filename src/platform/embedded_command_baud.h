#pragma once

#include <string>

namespace travik {

// The name of the executable's section that holds the command baud rate marker and record.
inline constexpr const char* kCommandBaudSectionName = ".travik.cmdbaud";

// The 16 record characters this process was loaded with.
std::string embeddedCommandBaudRecord();

} // namespace travik
