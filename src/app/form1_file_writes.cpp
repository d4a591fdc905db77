// Failed writes of the data files, told on the status bar without stopping the user.
#include "app/form1.h"
#include "app/status_bar.h"

#include <QFileInfo>

namespace travik {

void TForm1::reportFileWrite(const QString& path, const Expected<qint64, QString>& written) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (written) {
        fileWriteNotices_.succeeded(name);
        return;
    }
    if (auto text =
            fileWriteNotices_.failed(name, written.error().toStdString(), state_.UiLanguage))
        StatusBar1->setPanelText(StatusPanelState, QString::fromStdString(*text));
}

} // namespace travik
