#include "platform/Settings.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QSet>
#include <QSettings>

namespace {

QSet<QSettings*>& openStores() {
    static QSet<QSettings*> stores;
    return stores;
}

/// QSettings heeds letter case and takes both slashes for the end of a section's name.
QString keyOf(const QString& name) {
    return name.toLower().replace(u'%', "%25").replace(u'/', "%2f").replace(u'\\', "%5c");
}

} // namespace

Settings::Settings(const QString& application, const QString& section)
    : m_store(
          std::make_unique<QSettings>(configFolder() + u'/' + application + ".conf", QSettings::IniFormat)) {
    m_store->beginGroup(keyOf(section));
    openStores().insert(m_store.get());
}

Settings::~Settings() {
    openStores().remove(m_store.get());
    m_store->sync();

    // QSettings remembers what it could not write only while some object stands for the file.
    const QString path = m_store->fileName();
    if (m_store->status() == QSettings::AccessError && qApp && !qApp->findChild<QSettings*>(path)) {
        m_store->setObjectName(path);
        m_store.release()->setParent(qApp);
    }
}

std::optional<QString> Settings::find(const QString& name) const {
    const QVariant value = m_store->value(keyOf(name));
    if (!value.isValid())
        return std::nullopt;
    // A value written by hand, with a comma and without quotes, arrives as a list.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ") : value.toString();
}

QString Settings::text(const QString& name, const QString& fallback) const {
    return find(name).value_or(fallback);
}

int Settings::number(const QString& name, int fallback) const {
    bool isNumber = false;
    const int value = text(name).toInt(&isNumber);
    return isNumber ? value : fallback;
}

bool Settings::flag(const QString& name, bool fallback) const {
    const QString value = text(name).trimmed().toLower();
    if (value == u"true" || value == u"false")
        return value == u"true";
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber ? number != 0 : fallback;
}

void Settings::setText(const QString& name, const QString& value) {
    m_store->setValue(keyOf(name), value);
}

void Settings::setNumber(const QString& name, int value) {
    setText(name, QString::number(value));
}

void Settings::setFlag(const QString& name, bool value) {
    setText(name, value ? "True" : "False");
}

void Settings::flush() {
    for (QSettings* store : std::as_const(openStores()))
        store->sync();
}
