#pragma once

#include <QString>

#include <map>

class IniFile;

/// The keys of the section "BOOKING".
enum class PrintProp {
    Heading,
    HeadingFont,
    HeadingFontSize,
    HeadingFontBold,
    HeadingFontItalic,
    HeadingFontUnderline,
    HeadingJustified,
    LabelFont,
    LabelFontSize,
    LabelFontBold,
    LabelFontItalic,
    LabelFontUnderline,
    TextFont,
    TextFontSize,
    ConfirmationNumberLabel,
    BookingTypeLabel,
    DeliveryPickupLabel,
    StartTimeLabel,
    EndTimeLabel,
    PatronLabel,
    TitleIndent,
    DateIndent,
    MediaCountLabel,
    MediaDueDateLabel,
    MediaReturnDateLabel,
    EquipCountLabel,
    EquipDueDateLabel,
    EquipReturnDateLabel,
    PageMargins,
    BlankLinesBetweenSections,
    BlankLinesBetweenBookings,
    ShowLineBetweenBookings,
};

/// The layout of a booking confirmation, as the library has set it.
class MediaIniPrintProps {
public:
    MediaIniPrintProps() = default;
    /// Reads the file's selected section.
    explicit MediaIniPrintProps(const IniFile& file);

    /// Whether the section holds a heading or a label.
    bool FieldsExist() const { return m_fieldsExist; }
    bool LabelExists(PrintProp key) const { return m_values.contains(key); }
    QString LabelValue(PrintProp key) const;

    // A value that is not what its key needs reads as the key's default.
    bool isOn(PrintProp key) const;
    double inches(PrintProp key) const;
    int points(PrintProp key) const;
    int lineCount(PrintProp key) const;

private:
    std::map<PrintProp, QString> m_values;
    bool m_fieldsExist = false;
};

/// The one layout that there is.
constexpr int kBookingLayout = 0;

/// The print settings in "media/media.ini" under the program's folder.
class MediaIni {
public:
    /// Reads the file, if it exists, through `gIni`, which holds it from then on.
    static MediaIni load();

    bool CanPrint(int layout) const { return layout == kBookingLayout && m_booking.FieldsExist(); }
    /// Null for a layout that does not exist.
    const MediaIniPrintProps* PrintProps(int layout) const {
        return layout == kBookingLayout ? &m_booking : nullptr;
    }

private:
    MediaIniPrintProps m_booking;
};

/// Loaded once, as the last step of the start.
inline MediaIni gMediaIni;
