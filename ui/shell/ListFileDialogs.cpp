/*
 * Runs one modal file dialog to open or to save a list and returns the picked path. Both methods
 * set their own mode on the dialog and pass it to a shared helper that filters, runs and reads it.
 */
#include "shell/ListFileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {

const QStringList Filters = {QStringLiteral("列表文件 (*.%1)").arg(ListFileSuffix),
                             QStringLiteral("所有文件 (*)")};

QString Run(QFileDialog& dialog) {
    dialog.setNameFilters(Filters);
    // Cancel and an empty selection both give the empty text that tells callers to stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString TPlatformListFileDialogs::OpenFileName(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("打开列表"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString TPlatformListFileDialogs::SaveFileName(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("列表另存为"), suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the list files' one.
    dialog.setDefaultSuffix(ListFileSuffix);
    return Run(dialog);
}
