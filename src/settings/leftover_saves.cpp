#include "settings/leftover_saves.h"

#include "core/settings/config_bundle.h"
#include "core/settings/workbook_texts.h"
#include "platform/atomic_file.h"
#include "platform/qt_text.h"

namespace travik {

void removeLeftoverSaves(const QString& dataDirectory) {
    // The settings file, the send-list files and the template workbook: the files the program
    // itself writes there under names of its own.
    std::vector<QString> names;
    for (const std::string_view name : settings::kBundleFileNames)
        names.push_back(qtText(name));
    names.push_back(qtText(settings::texts::kTemplateFile));
    // What is removed needs no word: those files were never the user's.
    removeLeftoverTemporaries(dataDirectory, names);
}

} // namespace travik
