#pragma once

#include <cstdint>
#include <optional>

namespace travik::test {

// The output rate set on a tty (termios2 c_ospeed), in bits per second; on a pseudo-terminal's
// master side, the rate the program set on the device side. None when the call fails.
std::optional<std::uint32_t> LineRate(int fd);

} // namespace travik::test
