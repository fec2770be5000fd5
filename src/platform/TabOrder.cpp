#include "platform/Layout.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace {

/// Whether the widget's children are only its own workings.
bool isOneControl(QWidget& widget) {
    return qobject_cast<QLineEdit*>(&widget) || qobject_cast<QComboBox*>(&widget) ||
           qobject_cast<QAbstractSpinBox*>(&widget) || qobject_cast<QAbstractScrollArea*>(&widget);
}

QList<QWidget*> widgetsOf(const QLayout& layout) {
    QList<QWidget*> widgets;
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget())
            widgets << item->widget();
        else if (item->layout())
            widgets << widgetsOf(*item->layout());
    }
    return widgets;
}

QList<QWidget*> pagesOf(const auto& container) {
    QList<QWidget*> pages;
    for (int i = 0; i < container.count(); ++i)
        pages << container.widget(i);
    return pages;
}

QList<QWidget*> partsOf(QWidget& widget) {
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget))
        return QList<QWidget*>{tabs->tabBar()} + pagesOf(*tabs);
    if (auto* splitter = qobject_cast<QSplitter*>(&widget))
        return pagesOf(*splitter);
    if (auto* area = qobject_cast<QScrollArea*>(&widget); area && area->widget())
        return {area->widget()};
    if (isOneControl(widget) || qobject_cast<QTabBar*>(&widget))
        return {};
    return widget.layout() ? widgetsOf(*widget.layout())
                           : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

/// The options that exclude `option`, itself among them, in the order of their creation.
QList<QAbstractButton*> optionSetOf(QAbstractButton& option) {
    if (QButtonGroup* group = option.group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{&option};
    if (!option.autoExclusive() || !option.parentWidget())
        return {&option};
    QList<QAbstractButton*> set;
    for (QRadioButton* each : option.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (each->autoExclusive() && !each->group())
            set << each;
    return set;
}

} // namespace

void keepOptionTabStop(QAbstractButton& option) {
    const QList<QAbstractButton*> set = optionSetOf(option);
    const auto usable = [](const QAbstractButton* each) { return each->isEnabled(); };
    auto stop = std::ranges::find_if(
        set, [&](const QAbstractButton* each) { return each->isChecked() && usable(each); });
    if (stop == set.end())
        stop = std::ranges::find_if(set, usable);
    for (QAbstractButton* each : set) {
        const int policy = stop == set.end() || each == *stop ? each->focusPolicy() | Qt::TabFocus
                                                              : each->focusPolicy() & ~Qt::TabFocus;
        each->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

QList<QWidget*> controlsInPictureOrder(QWidget& root) {
    QList<QWidget*> controls;
    if (root.focusPolicy() != Qt::NoFocus && !root.focusProxy())
        controls << &root;
    for (QWidget* part : partsOf(root))
        if (!part->isWindow())
            controls << controlsInPictureOrder(*part);
    return controls;
}

void orderTabs(QWidget& root) {
    const QList<QWidget*> controls = controlsInPictureOrder(root);
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    for (QRadioButton* option : root.findChildren<QRadioButton*>())
        keepOptionTabStop(*option);
}
