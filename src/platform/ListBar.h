#pragma once

#include "platform/Control.h"

#include <QPixmap>

class QListWidget;
class QPushButton;
class QVBoxLayout;

struct ListBarItem {
    QString text;
    QString icon; ///< A name of the icon theme.
    /// Runs after the bar's onItemClick.
    std::function<void()> command;
};

struct ListBarGroup {
    QString caption;
    QList<ListBarItem> items;
};

/// The bar at the side of a main window: a stack of groups, of which one is open and shows its items.
/// Groups are known by their captions and items by their texts.
///
///     albStandard.setGroups({{"Staffing", {{"Staff", "system-users", [this] { showStaff(); }}}}});
class ListBar : public QWidget {
public:
    ListBar();

    /// Replaces the groups and opens the first, which raises nothing. A group without items is left out.
    void setGroups(const QList<ListBarGroup>& groups);
    const QList<ListBarGroup>& groups() const { return m_groups; }
    void removeGroup(const QString& caption);

    /// Empty when there is no group.
    QString currentGroup() const { return m_groups.value(m_current).caption; }
    /// A caption that no group has changes nothing.
    void setCurrentGroup(const QString& caption);
    /// Highlights the item whose view is on the screen. It runs nothing and opens no group.
    void setMarkedItem(const QString& text);
    const QString& markedItem() const { return m_marked; }
    /// Opens the item's group and does what a click on the item does.
    void clickItem(const QString& text);

    /// Large icons stand above their texts, small ones beside them.
    void setLargeIcons(bool large);
    bool hasLargeIcons() const { return m_largeIcons; }
    /// An invalid text colour stands for black or white, whichever reads better.
    void setColors(const QColor& back, const QColor& text = {});
    QColor backColor() const { return m_back; }
    QColor textColor() const;
    /// A picture that covers the bar behind the items; a null one takes it away.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    QSize sizeHint() const override;

    /// Another group has opened, by the operator's doing or by code.
    Event<> onGroupChange;
    /// With the item's text.
    Event<QString> onItemClick;
    /// A right click or the menu key, with the place on the screen for a menu.
    Event<QPoint> onPopup;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showCurrentGroup();

    QVBoxLayout* m_stack;
    QListWidget* m_items;
    QList<QPushButton*> m_headers;
    QList<ListBarGroup> m_groups;
    qsizetype m_current = 0;
    QString m_marked;
    QColor m_back;
    QColor m_text;
    QPixmap m_picture;
    bool m_largeIcons = true;
};
