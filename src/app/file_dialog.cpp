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

QString FileDialog::startPath() const {
    return QDir(initialDir_.isEmpty() ? QDir::currentPath() : initialDir_).filePath(fileName_);
}

std::optional<QString> FileDialog::execute(QWidget* parent) {
    const QString start = startPath();
    QString chosen;
    if (user)
        chosen = user(*this).value_or(QString());
    else if (kind_ == Kind::Open)
        chosen = QFileDialog::getOpenFileName(parent, {}, start, qtFilter(filter_));
    else
        chosen = QFileDialog::getSaveFileName(parent, {}, start, qtFilter(filter_));
    if (chosen.isEmpty())
        return std::nullopt;
    fileName_ = chosen;
    return chosen;
}

} // namespace travik
