#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

class QAbstractButton;
class QGroupBox;
class QLayout;

// A window's layout, written as its picture:
//
//     Column{
//         Fields{{"Operator Id:", txtLogin}, {"Password:", txtPassword}},
//         Buttons{cmdOK, cmdCancel},
//     }.attachTo(this);
//
// The Tab order follows the picture. Text becomes a label; a label that ends in ":" or has an access key
// belongs to the control after it and names it for screen readers. A label made from text also hides and
// greys with that control.

/// Anything that has a place in a layout. Each is placed once.
class LayoutItem {
public:
    /// An empty cell.
    LayoutItem() = default;
    LayoutItem(QWidget& widget) : m_widget(&widget) {}
    LayoutItem(QWidget* widget) : m_widget(widget) {}
    LayoutItem(const QString& label);
    LayoutItem(const char* label) : LayoutItem(QString::fromUtf8(label)) {}

    /// Makes this the layout of a window or a frame, with margins, or of a pane, without.
    void attachTo(QWidget* parent) const;
    void attachTo(QWidget& parent) const { attachTo(&parent); }
    /// This as one widget: the control itself, or a new widget around the layout.
    QWidget* toWidget() const;

    /// Pixels between the items, and around them, in place of the usual.
    LayoutItem spacing(int pixels) const;
    LayoutItem margins(int pixels) const;

protected:
    friend class LayoutBuilder;

    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    Qt::Alignment m_alignment;
    int m_stretch = 0;
    int m_space = 0;
    int m_span = 1;
    bool m_ownLabel = false;
    bool m_isButtons = false;
};

using LayoutItems = std::initializer_list<LayoutItem>;

/// Items from top to bottom. Spare height goes to grids, lists and memos, else below the items.
struct Column : LayoutItem {
    Column(LayoutItems items);
    explicit Column(const QList<LayoutItem>& items);
};

/// Items from left to right.
struct Row : LayoutItem {
    Row(LayoutItems items);
    explicit Row(const QList<LayoutItem>& items);
};

/// Lines of label and field, one pair or several to a line. A line of one item takes the whole width.
struct Fields : LayoutItem {
    Fields(std::initializer_list<LayoutItems> lines);
    explicit Fields(const QList<QList<LayoutItem>>& lines);
};

/// Lines of cells that form columns. `{}` is an empty cell.
struct Cells : LayoutItem {
    Cells(std::initializer_list<LayoutItems> lines);
    explicit Cells(const QList<QList<LayoutItem>>& lines);
};

/// A line of buttons at the right, or around a `Stretch` where it has one.
struct Buttons : LayoutItem {
    Buttons(LayoutItems buttons);
};

/// Buttons of one width from the top down, as beside a list.
struct ButtonColumn : LayoutItem {
    ButtonColumn(LayoutItems buttons);
};

/// A column of items in a titled frame, or in a frame that the window has declared.
struct Group : LayoutItem {
    template <typename... Items>
    Group(const QString& title, Items&&... items) : Group(newFrame(title), items...) {}

    template <typename... Items>
    Group(QGroupBox& frame, Items&&... items) {
        fill(frame, {LayoutItem(items)...});
    }

private:
    static QGroupBox& newFrame(const QString& title);
    void fill(QGroupBox& frame, LayoutItems items);
};

/// Two items with a bar between them that the operator can drag. `Grow` sets their shares.
struct Split : LayoutItem {
    Split(Qt::Orientation orientation, const LayoutItem& first, const LayoutItem& second);
};

/// Empty room that takes what is spare.
struct Stretch : LayoutItem {
    explicit Stretch(int share = 1) { m_stretch = share; }
};

/// Empty room of a fixed size.
struct Space : LayoutItem {
    explicit Space(int pixels = 8) { m_space = pixels; }
};

/// An item that takes a share of the spare room.
struct Grow : LayoutItem {
    explicit Grow(const LayoutItem& item, int share = 1) : LayoutItem(item) { m_stretch = share; }
};

/// An item at its natural size, at one side or in the middle of its place.
struct Align : LayoutItem {
    Align(Qt::Alignment alignment, const LayoutItem& item) : LayoutItem(item) { m_alignment = alignment; }
};

/// An item that covers several columns of `Fields` or `Cells`.
struct Span : LayoutItem {
    Span(int columns, const LayoutItem& item) : LayoutItem(item) { m_span = columns; }
};

/// The controls within a widget that Tab can reach when they are shown and enabled, in the order of the
/// picture.
QList<QWidget*> controlsInPictureOrder(QWidget& root);
/// Sets the Tab order to the picture's. A window does this whenever it is shown.
void orderTabs(QWidget& root);
/// Of the options that exclude each other, Tab stops at the chosen one, or at the first while none is
/// chosen; the arrow keys move among them.
void keepOptionTabStop(QAbstractButton& option);
