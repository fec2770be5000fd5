#include "printing/MediaIni.h"

#include "clientlib/IniFile.h"
#include "platform/Paths.h"

#include <QLocale>

#include <cmath>

namespace {

using enum PrintProp;

struct Key {
    PrintProp prop;
    const char* name;
    const char* fallback = nullptr; ///< None for a heading or a label, whose line is then left out.
};

constexpr Key kKeys[] = {
    {Heading, "Heading"},
    {HeadingFont, "HeadingFont", "Times New Roman"},
    {HeadingFontSize, "HeadingFontSize", "12"},
    {HeadingFontBold, "HeadingFontBold", "True"},
    {HeadingFontItalic, "HeadingFontItalic", "False"},
    {HeadingFontUnderline, "HeadingFontUnderline", "False"},
    {HeadingJustified, "HeadingJustified", "C"},
    {LabelFont, "LabelFont", "Times New Roman"},
    {LabelFontSize, "LabelFontSize", "12"},
    {LabelFontBold, "LabelFontBold", "True"},
    {LabelFontItalic, "LabelFontItalic", "False"},
    {LabelFontUnderline, "LabelFontUnderline", "False"},
    {TextFont, "TextFont", "Times New Roman"},
    {TextFontSize, "TextFontSize", "12"},
    {ConfirmationNumberLabel, "ConfirmationNumberLabel"},
    {BookingTypeLabel, "BookingTypeLabel"},
    {DeliveryPickupLabel, "DeliveryPickupLabel"},
    {StartTimeLabel, "StartTimeLabel"},
    {EndTimeLabel, "EndTimeLabel"},
    {PatronLabel, "PatronLabel"},
    {TitleIndent, "TitleIndent", "0"},
    {DateIndent, "DateIndent", "0"},
    {MediaCountLabel, "MediaCountLabel"},
    {MediaDueDateLabel, "MediaDueDateLabel"},
    {MediaReturnDateLabel, "MediaReturnDateLabel"},
    {EquipCountLabel, "EquipCountLabel"},
    {EquipDueDateLabel, "EquipDueDateLabel"},
    {EquipReturnDateLabel, "EquipReturnDateLabel"},
    {PageMargins, "PageMargins", "1"},
    {BlankLinesBetweenSections, "BlankLinesBetweenSections", "0"},
    {BlankLinesBetweenBookings, "BlankLinesBetweenBookings", "0"},
    {ShowLineBetweenBookings, "ShowLineBetweenBookings", "0"},
};

QString defaultOf(PrintProp prop) {
    return std::ranges::find(kKeys, prop, &Key::prop)->fallback;
}

/// A number with the region's decimal separator or with a point, so that one file serves every desk.
std::optional<double> toNumber(const QString& text) {
    constexpr double kLargest = 32'767;
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool isNumber = false;
        if (const double number = locale.toDouble(text, &isNumber); isNumber && std::abs(number) <= kLargest)
            return number;
    }
    return {};
}

std::optional<bool> toSwitch(const QString& text) {
    if (const QString word = text.toLower(); word == u"true" || word == u"false")
        return word == u"true";
    const auto number = toNumber(text);
    return number ? std::optional(*number != 0) : std::nullopt;
}

/// A half goes to its even neighbour.
int rounded(double number) {
    return static_cast<int>(std::nearbyint(number));
}

} // namespace

MediaIniPrintProps::MediaIniPrintProps(const IniFile& file) {
    const QStringList present = file.SectionKeys();
    for (const Key& key : kKeys) {
        if (!key.fallback && !present.contains(key.name, Qt::CaseInsensitive))
            continue;
        m_values[key.prop] = file.ReadValue(key.name, key.fallback);
        m_fieldsExist |= !key.fallback;
    }
}

QString MediaIniPrintProps::LabelValue(PrintProp key) const {
    return LabelExists(key) ? m_values.at(key) : QString();
}

bool MediaIniPrintProps::isOn(PrintProp key) const {
    return toSwitch(LabelValue(key)).value_or(toSwitch(defaultOf(key)) == true);
}

double MediaIniPrintProps::inches(PrintProp key) const {
    return toNumber(LabelValue(key)).value_or(defaultOf(key).toDouble());
}

int MediaIniPrintProps::points(PrintProp key) const {
    const int size = rounded(toNumber(LabelValue(key)).value_or(0));
    return size > 0 ? size : defaultOf(key).toInt();
}

int MediaIniPrintProps::lineCount(PrintProp key) const {
    return rounded(toNumber(LabelValue(key)).value_or(defaultOf(key).toInt()));
}

MediaIni MediaIni::load() {
    MediaIni settings;
    if (const QString path = programPath("media/media.ini"); fileExists(path)) {
        gIni.Load(path);
        gIni.SelectSection("BOOKING");
        settings.m_booking = MediaIniPrintProps(gIni);
    }
    return settings;
}
