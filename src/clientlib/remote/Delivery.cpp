#include "clientlib/remote/Delivery.h"

QString noAnswer(const QString& where) {
    return QStringLiteral("The library server at %1 does not answer. Check that this computer is on the "
                          "network and that the server is running.")
        .arg(where);
}
