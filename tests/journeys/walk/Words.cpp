#include "Words.h"

#include "platform/Formats.h"
#include "platform/ValueEdits.h"
#include "support/library/TestLibrary.h"

#include <QRegularExpression>

namespace {

// data/sample-library/README.md says who and what these are. Those that give no trouble come more often.
const QStringList kOperators{"admin", "admin", "admin", "admin", "admin", "admin", "desk", "viewer"};
const QStringList kPatrons{"21001", "21001", "21001", "21002", "21002", "21003", "21022", "21023",
                           "21006", "21011", "21016", "21033", "21034", "21036", "21040"};
const QStringList kItems{"31001", "31002", "31003", "31004", "31005", "31015", "31017",
                         "31018", "31019", "31020", "31021", "31046", "31050", "31051"};
/// For the item field's second button, which takes an item's id; 1019 bears two titles.
const QStringList kItemIds{"1001", "1019", "1046"};
const QStringList kPieces{"50101", "50102", "50103", "50201", "50202", "50209", "50701", "50105",
                          "50304", "50307", "50111", "51201", "59001", "59101", "40017"};
const QStringList kNames{"Abbott",     "Fairbanks", "Foster", "Rossi",   "Vargas",     "Haddad", "O?",
                         "Metropolis", "The?",      "N?",     "PROJ-0?", "PRESKIT-01", "M1?",    "?"};
const QStringList kNonsense{
    "",         " ",           "0",     "-1",        "99999999999", "'\"%_\\",        "a|b",
    "<b>x</b>", "Özdemir ß ﬁ", "%1 %2", "2/30/2025", "1/1/9999",    QString(70, u'W')};

const std::pair<const char*, QStringList> kByFieldName[] = {
    {"Login|Operator", kOperators},
    {"Requester|OnBehalfOf|Staff", kPatrons},
    {"ItemBarcode", kItems + kItemIds},
    {"EquipBarcode|BarOrNumber", kPieces},
    {"QuickDischarge", {"31015", "31020", "31021", "50209", "31001", "50101", "59001"}},
    {"SearchFor", kNames + kNames + kPatrons + kItems},
    {"Answer", kPieces + kItems + kPatrons},
};

QString madeUpName(Dice& dice) {
    return "N" + QString::number(dice.below(500));
}

} // namespace

QString wordsFor(const QWidget& field, Dice& dice) {
    // A wrong password is never typed twice, so that nobody's is changed.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field);
        edit && edit->echoMode() != QLineEdit::Normal)
        return dice.oneIn(12) ? QString::number(dice.below(1'000'000'000)) : kSamplePassword;
    if (dice.oneIn(12))
        return dice.oneOf(kNonsense);
    if (dynamic_cast<const DateEdit*>(&field))
        return shortDate(libraryToday().addDays(dice.oneOf(std::array{0, 0, 0, 1, 1, 1, 2, 5, 30, -1})));
    if (dynamic_cast<const TimeEdit*>(&field))
        return clockTime(QTime(8, 0).addSecs(dice.below(24) * 30 * 60));
    if (dynamic_cast<const NumberEdit*>(&field) || dynamic_cast<const MoneyEdit*>(&field))
        return QString::number(dice.oneOf(std::array{0, 1, 2, 5, 15, 60}));
    for (const auto& [name, words] : kByFieldName)
        if (field.objectName().contains(QRegularExpression(name)))
            return dice.oneOf(words);
    return dice.oneIn(2) ? madeUpName(dice) : dice.oneOf(kNames);
}

QString anyBarcode(Dice& dice) {
    return dice.oneOf(kPatrons + kItems + kPieces);
}
