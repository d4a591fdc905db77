#pragma once

#include <QString>

namespace travik {

// Removes from the data directory the temporary files that saves of the program's own data
// files left behind when the program ended between writing and renaming them, once the copy
// of the program that wrote them is gone.
void removeLeftoverSaves(const QString& dataDirectory);

} // namespace travik
