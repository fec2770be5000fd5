#pragma once

#include <QFont>

class Paper;

/// How one piece of a confirmation's text is drawn. Lengths are inches.
class PrintFormat {
public:
    enum Justification { Left, Right, Centred };

    double LeftMargin() const { return m_leftMargin; }
    /// Also the margin to which ResetLeftMargin returns.
    void setLeftMargin(double margin) { m_leftMargin = m_savedLeftMargin = margin; }
    void IndentLeftMargin(double indent) { m_leftMargin += indent; }
    /// Moves the margin past a label and a blank, as wide as they are in the paper's present font.
    void MoveLeftMargin(const Paper& paper, const QString& label);
    /// Returns to the margin that was set, and moves past the label if there is one.
    void ResetLeftMargin(const Paper& paper, const QString& label = {});

    /// By the first letter: "R", "C", or anything else for left.
    void setJustifyCode(const QString& code);
    QFont font() const;

    double RightMargin = 0;
    QString FontName;
    int FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Justification Justify = Left;
    bool Wrap = false;     ///< Left-justified text is broken at blanks.
    bool NextLine = false; ///< The text ends its line.
    double NextY = 0;      ///< Above 0, the height at which printing goes on.

private:
    double m_leftMargin = 0;
    double m_savedLeftMargin = 0;
};
