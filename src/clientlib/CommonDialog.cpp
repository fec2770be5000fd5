#include "clientlib/CommonDialog.h"

#include "platform/Appearance.h"
#include "platform/WaitGate.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {

/// "Images (*.gif;*.jpg)|*.gif;*.jpg" as Qt writes it: "Images (*.gif *.jpg)".
QStringList nameFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].section(u'(', 0, 0).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, parts[i + 1].split(u';').join(u' '));
    }
    return filters;
}

bool isAccepted(QDialog& chooser) {
    const ModalScope modal;
    return chooser.exec() == QDialog::Accepted;
}

} // namespace

void CommonDialog::ShowColor(QWidget* owner) {
    QColorDialog chooser(owner);
    chooser.setObjectName("ColorChooser");
    if ((Flags & StartAtLastColor) && Color != kNoColor)
        chooser.setCurrentColor(toColor(Color));
    Color = isAccepted(chooser) ? fromColor(chooser.selectedColor()) : kNoColor;
}

void CommonDialog::ShowOpen(QWidget* owner) {
    QFileDialog chooser(owner, "Open");
    chooser.setObjectName("FileChooser");
    chooser.setNameFilters(nameFilters(Filter));
    chooser.setFileMode(Flags & FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    FileName = isAccepted(chooser) ? chooser.selectedFiles().value(0) : QString();
}
