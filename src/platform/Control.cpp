#include "platform/Control.h"

#include "platform/EventWatcher.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

constexpr char kRequiredLabel[] = "requiredLabel";
constexpr char kHelpContext[] = "helpContext";

QKeyCombination keyOf(const QKeyEvent& event) {
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier,
                           isEnterKey(event) ? Qt::Key_Return : Qt::Key(event.key()));
}

QString textIn(const QWidget& field) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&field))
        return combo->currentText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&field))
        return memo->toPlainText();
    return field.property("text").toString();
}

} // namespace

QString indexedName(const QString& name, int index) {
    return QString("%1(%2)").arg(name).arg(index);
}

void handleKey(QWidget& widget, QKeyCombination key, std::function<void()> handler) {
    new EventWatcher(widget, &widget, [key, handler = std::move(handler)](QObject&, QEvent& event) {
        if (event.type() != QEvent::KeyPress || keyOf(static_cast<QKeyEvent&>(event)) != key)
            return false;
        runHandler(handler);
        event.accept();
        return true;
    });
}

bool isEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void setRequired(QWidget& field, const QString& label) {
    field.setProperty(kRequiredLabel, label);
}

QStringList missingRequiredFields(const QWidget& window) {
    QStringList missing;
    for (const QWidget* field : window.findChildren<QWidget*>()) {
        const QString label = field->property(kRequiredLabel).toString();
        if (label.isEmpty())
            continue;
        if (const QString text = textIn(*field).trimmed(); text.isEmpty() || text == u"(none)")
            missing << label;
    }
    return missing;
}

void setHelpContext(QObject& object, int context) {
    object.setProperty(kHelpContext, context);
}

int helpContextOf(const QObject* object) {
    for (; object; object = object->parent())
        if (const int context = object->property(kHelpContext).toInt())
            return context;
    return 0;
}
