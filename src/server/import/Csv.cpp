#include "server/import/Csv.h"

#include "protocol/CalendarDays.h"
#include "server/store/Failure.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <csv.h>

#include <utility>

namespace server {
namespace {

/// Gathers the records of the bytes that it is fed.
class Parser {
public:
    Parser() { csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI); }
    ~Parser() { csv_free(&m_parser); }
    Q_DISABLE_COPY_MOVE(Parser)

    /// Answers the records that these bytes complete.
    QList<QStringList> feed(const QByteArray& bytes, bool isLast) {
        const auto size = static_cast<std::size_t>(bytes.size());
        if (csv_parse(&m_parser, bytes.constData(), size, endField, endRecord, this) != size)
            fail("a quotation mark is out of place");
        if (isLast && csv_fini(&m_parser, endField, endRecord, this) != 0)
            fail("a quotation mark is never closed");
        if (m_decoder.hasError())
            fail("the text is not UTF-8");
        return std::exchange(m_records, {});
    }

private:
    static void endField(void* bytes, std::size_t size, void* parser) {
        auto& self = *static_cast<Parser*>(parser);
        const QString text = self.m_decoder(QByteArrayView(static_cast<const char*>(bytes), size));
        self.m_fields.append(text.normalized(QString::NormalizationForm_C).trimmed());
    }
    static void endRecord(int, void* parser) {
        auto& self = *static_cast<Parser*>(parser);
        self.m_records.append(std::exchange(self.m_fields, {}));
    }

    csv_parser m_parser{};
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringList m_fields;
    QList<QStringList> m_records;
};

void checkHeading(const QStringList& columns, const QStringList& knownColumns) {
    for (const QString& column : columns) {
        if (!knownColumns.contains(column))
            fail(QStringLiteral("the column \"%1\" is none of %2").arg(column, knownColumns.join(", ")));
        if (columns.count(column) > 1)
            fail(QStringLiteral("the column \"%1\" is there twice").arg(column));
    }
}

} // namespace

QString CsvRow::text(const char* column) const {
    return m_values.value(m_columns.indexOf(QLatin1StringView(column)));
}

QString CsvRow::name(const char* column) const {
    QString value = text(column);
    if (value.isEmpty())
        fail(QStringLiteral("%1 is empty").arg(column));
    return value;
}

QStringList CsvRow::list(const char* column) const {
    static const QRegularExpression separator(R"(\s*;\s*)");
    QStringList values = text(column).split(separator, Qt::SkipEmptyParts);
    values.removeDuplicates();
    return values;
}

int CsvRow::number(const char* column, std::optional<int> fallback) const {
    if (fallback && text(column).isEmpty())
        return *fallback;
    bool isNumber = false;
    const int number = name(column).toInt(&isNumber);
    if (!isNumber || number < 0)
        reject(column, "is not a whole number");
    return number;
}

bool CsvRow::flag(const char* column) const {
    const QString value = text(column).toLower();
    if (value != u"yes" && value != u"no" && !value.isEmpty())
        reject(column, "is neither yes nor no");
    return value == u"yes";
}

QDate CsvRow::date(const char* column) const {
    const QDate date = QDate::fromString(name(column), Qt::ISODate);
    if (!date.isValid())
        reject(column, "is not a date of the form YYYY-MM-DD");
    return date;
}

int CsvRow::money(const char* column) const {
    static const QRegularExpression form(R"(^-?\d{1,7}(\.\d\d?)?$)");
    if (!form.match(name(column)).hasMatch())
        reject(column, "is not an amount such as 12.50");
    return qRound(text(column).toDouble() * 100);
}

std::optional<CsvRow::Hours> CsvRow::hours(const char* column) const {
    if (text(column).isEmpty())
        return std::nullopt;
    static const QRegularExpression form(R"(^(\d\d?):([0-5]\d)-(\d\d?):([0-5]\d)$)");
    const auto match = form.match(text(column));
    const auto minutes = [&](int hour) {
        return match.captured(hour).toInt() * 60 + match.captured(hour + 1).toInt();
    };
    const Hours hours{.opens = minutes(1), .closes = minutes(3)};
    if (!match.hasMatch() || hours.opens >= hours.closes || hours.closes > kMinutesPerDay)
        reject(column, "is not a span of one day such as 08:00-17:30");
    return hours;
}

void CsvRow::reject(const char* column, const QString& reason) const {
    fail(QStringLiteral("%1 \"%2\" %3").arg(column, text(column), reason));
}

void readCsv(const QString& path, const QStringList& knownColumns,
             const std::function<void(const CsvRow&)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path + ": " + file.errorString());
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    if (file.peek(byteOrderMark.size()) == byteOrderMark)
        file.skip(byteOrderMark.size());

    Parser parser;
    QStringList columns;
    int line = 0;
    try {
        while (!file.atEnd()) {
            ++line;
            const QByteArray bytes = file.readLine();
            if (file.error() != QFile::NoError)
                fail(file.errorString());
            for (const QStringList& record : parser.feed(bytes, file.atEnd())) {
                if (columns.isEmpty())
                    checkHeading(columns = record, knownColumns);
                else if (record.size() != columns.size())
                    fail(QStringLiteral("%1 values for %2 columns").arg(record.size()).arg(columns.size()));
                else
                    take(CsvRow(columns, record));
            }
        }
    } catch (const std::exception& error) {
        fail(QStringLiteral("%1:%2: %3").arg(path, QString::number(line), error.what()));
    }
}

} // namespace server
