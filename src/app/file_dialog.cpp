#include "app/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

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

namespace {

// What the widest item of a list asks for, whether the list is shown or not.
int widestItem(const QListView& list) {
    int widest = 0;
    for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row)
        widest = std::max(
            widest, list.sizeHintForIndex(list.model()->index(row, 0, list.rootIndex())).width());
    return widest;
}

} // namespace

std::unique_ptr<QFileDialog> FileDialog::makeDialog(QWidget* parent) const {
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), startPath(), qtFilter(filter_));
    dialog->setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(kind_ == Kind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::Detail);
    // The size, type and date columns as wide as what they show, in the interface language's
    // words; the name takes the rest.
    if (auto* files = dialog->findChild<QTreeView*>()) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places beside the files, as wide as their names.
    if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar")))
        places->setMinimumWidth(widestItem(*places) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    // Room beside them for a name of some length.
    const QFontMetrics metrics(dialog->font());
    dialog->resize(
        std::max(dialog->sizeHint().width(), metrics.horizontalAdvance(QString(100, u'n'))),
        std::max(dialog->sizeHint().height(), 24 * metrics.height()));
    return dialog;
}

std::optional<QString> FileDialog::execute(QWidget* parent) {
    QString chosen;
    if (user) {
        chosen = user(*this).value_or(QString());
    } else {
        const std::unique_ptr<QFileDialog> dialog = makeDialog(parent);
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return std::nullopt;
    fileName_ = chosen;
    return chosen;
}

} // namespace travik
