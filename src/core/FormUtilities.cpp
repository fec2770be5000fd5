#include "core/FormUtilities.h"

#include "platform/Boxes.h"
#include "platform/Control.h"
#include "protocol/Message.h"

#include <QCheckBox>

bool CheckRequiredFields(const QWidget& window) {
    const QStringList missing = missingRequiredFields(window);
    if (!missing.isEmpty())
        showWarning("Missing Required Fields:\n\n" + missing.join('\n') + '\n');
    return !missing.isEmpty();
}

void ReplaceChar(QString& text, QChar find, const QString& replacement) {
    text.replace(find, replacement);
}

QString FormatPatronName(const Message& patron) {
    const auto followedBy = [](const QString& name, const char* separator) {
        return name.isEmpty() ? name : name + separator;
    };
    return followedBy(patron.text("PLN"), ", ") + followedBy(patron.text("PFN"), " ") + patron.text("PMN");
}

QString CheckToYN(const QCheckBox& box) {
    return box.checkState() == Qt::Unchecked ? "N" : "Y";
}

bool YNToBool(const QString& text) {
    return text == u"Y";
}
