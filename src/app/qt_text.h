#pragma once

// The window layer's files name the helper by its old place until each includes it from platform/.
#include "platform/qt_text.h"
