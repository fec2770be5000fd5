#pragma once

#include "platform/Control.h"

#include <QPlainTextEdit>

struct MemoOptions {
    int maxLength = 0; ///< How much the operator can type; 0 is no limit.
    int lines = 4;     ///< The height that it asks for.
    bool readOnly = false;
};

/// An edit of several lines of plain text. Tab leaves it.
class MemoEdit : public Control<QPlainTextEdit> {
public:
    explicit MemoEdit(const MemoOptions& options = {});

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The text changed, by typing or by code.
    Event<> onChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* event) override;

private:
    qsizetype roomLeft() const;
    int heightOfLines(int lines) const;

    MemoOptions m_options;
    QString m_knownText;
};
