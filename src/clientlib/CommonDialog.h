#pragma once

#include <QString>

class QWidget;

/// The desktop's choosers of a colour and of a file.
class CommonDialog {
public:
    enum Flag {
        StartAtLastColor = 1,
        FullColorChooser = 2, ///< The desktop's chooser is full with or without it.
        NoReadOnlyBox = 4,    ///< The desktop's chooser has none with or without it.
        FileMustExist = 4096,
    };
    static constexpr int kNoColor = -1;

    /// Sets `Color`.
    void ShowColor(QWidget* owner);
    /// Sets `FileName`.
    void ShowOpen(QWidget* owner);

    int Flags = 0;
    /// Pairs of a description and its patterns: "Images (*.gif;*.jpg)|*.gif;*.jpg".
    QString Filter;
    /// The chosen colour as 0x00BBGGRR, or `kNoColor`.
    int Color = kNoColor;
    /// Empty when no file was chosen.
    QString FileName;
};

inline CommonDialog gCommonDialog;
