#pragma once

#include <QString>

/// An id with the name to show for it.
struct IdNameBean {
    QString Key() const { return QString::number(Id); }
    bool operator==(const IdNameBean&) const = default;

    int Id = 0;
    QString Name;
};

inline IdNameBean NewIdNameBean(int id, const QString& name) {
    return {id, name};
}
