#include "platform/Layout.h"

#include "platform/Appearance.h"
#include "platform/EventWatcher.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QRegularExpression>
#include <QSplitter>

namespace {

constexpr int kSpacing = 6;
constexpr int kLabelSpacing = 8;
constexpr int kPairSpacing = 12;
constexpr int kWindowMargin = 10;
constexpr char kHasOwnMargins[] = "hasOwnMargins";
constexpr char kEndsInButtons[] = "endsInButtons";

/// A layout that leaves spare height below its items unless one of them wants it.
template <typename Base>
class FromTheTop : public Base {
public:
    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX}; }

    void setGeometry(const QRect& room) override {
        QRect used = room;
        if (!(this->expandingDirections() & Qt::Vertical)) {
            const int wanted =
                this->hasHeightForWidth() ? this->heightForWidth(room.width()) : this->sizeHint().height();
            used.setHeight(std::min(room.height(), wanted));
        }
        Base::setGeometry(used);
    }
};

bool readsAsFieldLabel(const QString& text) {
    static const QRegularExpression pattern(R"(:\s*$|(?<!&)&\w)");
    return text.contains(pattern);
}

void followControl(QLabel& label, QWidget& control) {
    const auto follow = [&label, &control] {
        label.setEnabled(!control.testAttribute(Qt::WA_ForceDisabled));
        if (control.isHidden() && control.testAttribute(Qt::WA_WState_ExplicitShowHide))
            label.hide();
        else if (label.parentWidget() && label.isHidden())
            label.show();
    };
    follow();
    new EventWatcher(control, &label, [follow](QObject&, QEvent& event) {
        const QEvent::Type type = event.type();
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::EnabledChange)
            follow();
        return false;
    });
}

QList<QWidget*> controlsOf(QWidget* widget, QLayout* layout) {
    if (widget)
        return controlsInPictureOrder(*widget);
    QList<QWidget*> controls;
    for (int i = 0; layout && i < layout->count(); ++i)
        controls << controlsOf(layout->itemAt(i)->widget(), layout->itemAt(i)->layout());
    return controls;
}

/// Names, for screen readers, those of a field's controls that have neither a name nor a caption.
void nameAfter(const QString& caption, const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (control->accessibleName().isEmpty() && (!button || button->text().isEmpty()))
            control->setAccessibleName(withoutMarks(caption).trimmed());
    }
}

template <typename Line>
QList<QList<LayoutItem>> toLists(std::initializer_list<Line> lines) {
    return {lines.begin(), lines.end()};
}

} // namespace

/// Turns items into Qt's layouts.
class LayoutBuilder {
public:
    using Items = QList<LayoutItem>;

    static QLayout* column(const Items& items) {
        auto* layout = fill(new FromTheTop<QVBoxLayout>, items);
        layout->setProperty(kEndsInButtons, items.size() > 1 && items.last().m_isButtons);
        return layout;
    }

    static QLayout* row(const Items& items) {
        QBoxLayout* layout = fill(new QHBoxLayout, items);
        // Frames and blocks share the width; single controls keep to their own.
        if (std::ranges::none_of(items, isBlock))
            layout->setAlignment(Qt::AlignLeft);
        return layout;
    }

    static QLayout* buttons(const Items& items) {
        QBoxLayout* layout = fill(new QHBoxLayout, items);
        if (std::ranges::none_of(items, [](const LayoutItem& item) { return item.m_stretch > 0; }))
            layout->insertStretch(0);
        layout->setContentsMargins(0, kSpacing / 2, 0, 0);
        return layout;
    }

    static QLayout* fields(const QList<Items>& lines) {
        QGridLayout* grid = newGrid();
        qsizetype columns = 2;
        for (const Items& line : lines)
            columns = std::max(columns, line.size());
        for (int column = 1; column < columns; column += 2)
            grid->setColumnStretch(column, 1);

        for (int row = 0; row < lines.size(); ++row) {
            const Items& line = lines[row];
            bindLabels(line, true);
            bindChoices(line);
            for (int i = 0, column = 0; i < line.size(); column += line[i++].m_span) {
                LayoutItem cell = line[i];
                const bool isLast = i + 1 == line.size();
                if (isLast)
                    cell.m_span = std::max<int>(cell.m_span, columns - column);
                if (!cell.m_alignment && qobject_cast<QPushButton*>(cell.m_widget))
                    cell.m_alignment = Qt::AlignLeft;
                if (!cell.m_alignment && !isLast && qobject_cast<QLabel*>(cell.m_widget) &&
                    isTall(line[i + 1]))
                    cell.m_alignment = Qt::AlignTop;
                // A further label in the line keeps nearer to its own field than to the one before it.
                if (auto* label = qobject_cast<QLabel*>(cell.m_widget); label && label->buddy() && column > 0)
                    label->setContentsMargins(kPairSpacing, 0, 0, 0);
                if (cell.m_stretch > 0)
                    grid->setRowStretch(row, cell.m_stretch);
                place(*grid, cell, row, column);
            }
        }
        return grid;
    }

    static QLayout* cells(const QList<Items>& lines) {
        QGridLayout* grid = newGrid();
        grid->setAlignment(Qt::AlignLeft);
        for (int row = 0; row < lines.size(); ++row) {
            bindLabels(lines[row], false);
            bindChoices(lines[row]);
            int column = 0;
            for (const LayoutItem& cell : lines[row]) {
                if (cell.m_stretch > 0)
                    grid->setColumnStretch(column, cell.m_stretch);
                place(*grid, cell, row, column);
                column += cell.m_span;
            }
        }
        return grid;
    }

    static QWidget* split(Qt::Orientation orientation, const Items& items) {
        auto* splitter = new QSplitter(orientation);
        splitter->setChildrenCollapsible(false);
        splitter->setHandleWidth(kSpacing);
        splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        for (const LayoutItem& item : items) {
            splitter->addWidget(item.toWidget());
            splitter->setStretchFactor(splitter->count() - 1, item.m_stretch);
        }
        return splitter;
    }

private:
    static bool isBlock(const LayoutItem& item) {
        return item.m_layout || qobject_cast<QGroupBox*>(item.m_widget);
    }

    static bool isTall(const LayoutItem& item) {
        return qobject_cast<QAbstractScrollArea*>(item.m_widget) || qobject_cast<QVBoxLayout*>(item.m_layout);
    }

    static QBoxLayout* fill(QBoxLayout* layout, const Items& items) {
        layout->setSpacing(kSpacing);
        bindLabels(items, false);
        for (const LayoutItem& item : items) {
            if (item.m_widget)
                layout->addWidget(item.m_widget, item.m_stretch, item.m_alignment);
            else if (item.m_layout)
                layout->addLayout(aligned(item), item.m_stretch);
            else if (item.m_stretch > 0)
                layout->addStretch(item.m_stretch);
            else
                layout->addSpacing(item.m_space);
        }
        return layout;
    }

    static QLayout* aligned(const LayoutItem& item) {
        if (item.m_alignment)
            item.m_layout->setAlignment(item.m_alignment);
        return item.m_layout;
    }

    static QGridLayout* newGrid() {
        auto* grid = new FromTheTop<QGridLayout>;
        grid->setHorizontalSpacing(kLabelSpacing);
        grid->setVerticalSpacing(kSpacing);
        return grid;
    }

    static void place(QGridLayout& grid, const LayoutItem& cell, int row, int column) {
        if (cell.m_widget)
            grid.addWidget(cell.m_widget, row, column, 1, cell.m_span, cell.m_alignment);
        else if (cell.m_layout)
            grid.addLayout(cell.m_layout, row, column, 1, cell.m_span, aligned(cell)->alignment());
        else if (cell.m_space > 0)
            grid.addItem(new QSpacerItem(cell.m_space, cell.m_space), row, column);
    }

    static void bindLabels(const Items& items, bool textIsAlwaysLabel) {
        for (qsizetype i = 0; i + 1 < items.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(items[i].m_widget);
            const bool isOwn = items[i].m_ownLabel;
            if (!label || !(readsAsFieldLabel(label->text()) || (isOwn && textIsAlwaysLabel)))
                continue;
            const LayoutItem& field = items[i + 1];
            const QList<QWidget*> controls = controlsOf(field.m_widget, field.m_layout);
            label->setBuddy(controls.value(0, field.m_widget));
            nameAfter(label->text(), controls);
            if (isOwn && field.m_widget)
                followControl(*label, *field.m_widget);
        }
    }

    /// In a line of a table, a check box or an option stands for the label of the field beside it.
    static void bindChoices(const Items& line) {
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            if (const auto* choice = qobject_cast<QAbstractButton*>(line[i].m_widget);
                choice && choice->isCheckable())
                nameAfter(choice->text(), controlsOf(line[i + 1].m_widget, line[i + 1].m_layout));
    }
};

LayoutItem::LayoutItem(const QString& label)
    : m_widget(label.isEmpty() ? nullptr : new Label(label)), m_ownLabel(true) {}

void LayoutItem::attachTo(QWidget* parent) const {
    QLayout* layout = m_layout ? m_layout : LayoutBuilder::column({*this});
    auto* form = dynamic_cast<Form*>(parent);
    if (!layout->property(kHasOwnMargins).toBool()) {
        const int margin = form ? kWindowMargin : qobject_cast<QGroupBox*>(parent) ? kLabelSpacing : 0;
        layout->setContentsMargins(margin, margin, margin, margin);
    }
    if (!form)
        return parent->setLayout(layout);

    form->setContent(layout);
    // A window's buttons stay at its foot, however tall it is.
    if (layout->property(kEndsInButtons).toBool() && !(layout->expandingDirections() & Qt::Vertical))
        static_cast<QBoxLayout*>(layout)->insertStretch(layout->count() - 1);
}

QWidget* LayoutItem::toWidget() const {
    if (m_widget)
        return m_widget;
    auto* widget = new QWidget;
    attachTo(widget);
    return widget;
}

LayoutItem LayoutItem::spacing(int pixels) const {
    if (m_layout)
        m_layout->setSpacing(pixels);
    return *this;
}

LayoutItem LayoutItem::margins(int pixels) const {
    const LayoutItem block = m_layout ? *this : Column{*this};
    block.m_layout->setContentsMargins(pixels, pixels, pixels, pixels);
    block.m_layout->setProperty(kHasOwnMargins, true);
    return block;
}

Column::Column(LayoutItems items) : Column(QList<LayoutItem>(items)) {}

Column::Column(const QList<LayoutItem>& items) {
    m_layout = LayoutBuilder::column(items);
}

Row::Row(LayoutItems items) : Row(QList<LayoutItem>(items)) {}

Row::Row(const QList<LayoutItem>& items) {
    m_layout = LayoutBuilder::row(items);
}

Fields::Fields(std::initializer_list<LayoutItems> lines) : Fields(toLists(lines)) {}

Fields::Fields(const QList<QList<LayoutItem>>& lines) {
    m_layout = LayoutBuilder::fields(lines);
}

Cells::Cells(std::initializer_list<LayoutItems> lines) : Cells(toLists(lines)) {}

Cells::Cells(const QList<QList<LayoutItem>>& lines) {
    m_layout = LayoutBuilder::cells(lines);
}

Buttons::Buttons(LayoutItems buttons) {
    m_layout = LayoutBuilder::buttons(buttons);
    m_isButtons = true;
}

ButtonColumn::ButtonColumn(LayoutItems buttons) {
    m_layout = LayoutBuilder::column(buttons);
}

QGroupBox& Group::newFrame(const QString& title) {
    return *new Frame(title);
}

void Group::fill(QGroupBox& frame, LayoutItems items) {
    Column(items).attachTo(frame);
    // A control that stands right below the title has no other label.
    if (const QList<QWidget*> first = controlsOf(frame.layout()->itemAt(0)->widget(), nullptr);
        first.size() == 1)
        nameAfter(frame.title(), first);
    m_widget = &frame;
}

Split::Split(Qt::Orientation orientation, const LayoutItem& first, const LayoutItem& second) {
    m_widget = LayoutBuilder::split(orientation, {first, second});
}
