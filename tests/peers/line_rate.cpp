// Apart from the other peers: <asm/termbits.h> cannot share a translation unit with glibc's
// <termios.h>.
#include "peers/line_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace travik::test {

std::optional<std::uint32_t> LineRate(int fd) {
    termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0)
        return std::nullopt;
    return settings.c_ospeed;
}

} // namespace travik::test
