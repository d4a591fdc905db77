#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace travik {

std::jthread readFontConfigurationAhead() {
    // A configuration that cannot be read here is read, or found unreadable, by the first
    // caption as it would have been without this thread: the result may be ignored.
    return std::jthread([] { static_cast<void>(FcInit()); });
}

} // namespace travik
