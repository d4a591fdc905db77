#pragma once

namespace travik::app {

// With two or more arguments the program is the bootloader tool in the middle of a download;
// a sibling's start-up process scan would end it, so none is started then.
bool SiblingStartAllowed(int commandLineMode);

struct FirstInstanceShow {
    int InstanceIndex;
    bool StartSecondInstance;
};

// The start-up sequence's look at the copy's role: the first copy takes InstanceIndex -1 and
// starts the second when settings line 6 asks for it.
FirstInstanceShow FirstInstanceAtShow(bool isFirstInstance, int instanceIndex,
                                      bool autoStartSecondInstance, int commandLineMode);

} // namespace travik::app
