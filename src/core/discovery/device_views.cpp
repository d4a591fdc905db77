/*
 * Decides the device list button's effects from the restore countdown and the interface language.
 */
#include "core/discovery/device_views.h"

#include "core/discovery/discovery_texts.h"

namespace travik::discovery {

DeviceListButtonEffects DecideDeviceListButton(int viewRestoreCountdown, int uiLanguage) {
    if (viewRestoreCountdown != 0)
        return {false, 1, std::nullopt};
    return {true, kDeviceListShownTicks, kDeviceListCaption.in(uiLanguage)};
}

} // namespace travik::discovery
