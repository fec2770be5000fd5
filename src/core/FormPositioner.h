#pragma once

#include <QObject>
#include <QRect>

class Form;

/// Puts a sizable window where the operator last had it. A window keeps one as a member and calls
/// RestorePosition from its load; the positioner follows the window from then on.
class FormPositioner : public QObject {
public:
    /// Also sets the window's least size, in pixels. Without a usable stored place the window is centred.
    void RestorePosition(Form& window, int minimumWidth, int minimumHeight);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IsPositionValid(const QRect& twips) const;
    void CapturePosition();
    void TrackWindowState();
    void SavePosition() const;

    Form* m_window = nullptr;
    QString m_operatorId;
    QRect m_normalPlace; ///< In pixels.
    bool m_wasNormal = true;
};
