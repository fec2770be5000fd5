#pragma once

#include <QString>

namespace server {

/// Text from outside as a line of the log shows it: what does not print is escaped, so that it can
/// neither break the line nor colour a terminal; and it is cut short so that, escaped, it holds at most
/// `most` characters.
QString logText(QStringView text, qsizetype most = 40);

} // namespace server
