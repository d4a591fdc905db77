#include "app/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace travik {

QString FileDialog::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        entries << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return entries.join(QStringLiteral(";;"));
}

bool FileDialog::execute(QWidget* parent) {
    const QString start = initialDir_.isEmpty() ? fileName_ : QDir(initialDir_).filePath(fileName_);
    QString chosen;
    if (user)
        chosen = user(*this).value_or(QString());
    else if (kind_ == Kind::Open)
        chosen = QFileDialog::getOpenFileName(parent, {}, start, qtFilter(filter_));
    else
        chosen = QFileDialog::getSaveFileName(parent, {}, start, qtFilter(filter_));
    if (chosen.isEmpty())
        return false;
    fileName_ = chosen;
    return true;
}

} // namespace travik
