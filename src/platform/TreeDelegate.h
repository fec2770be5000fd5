#pragma once

#include "platform/Tree.h"

#include <QStyledItemDelegate>

/// Paints and measures the lines of a Tree, with the columns and captions of their levels.
class TreeDelegate : public QStyledItemDelegate {
public:
    /// The role under which a node gives the texts of all its columns.
    static constexpr int kTextsRole = Qt::UserRole;

    explicit TreeDelegate(Tree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QList<TreeColumn> columns(int level) const { return m_levels.value(level).columns; }
    void setColumns(int level, const QList<TreeColumn>& columns);
    /// Widens the level's columns where these texts would be cut.
    void makeRoom(int level, const QStringList& texts);

    /// The height of the captions above the line: only the first node of a run has them.
    int captionHeight(const QModelIndex& index) const;
    /// `line` is the place of the captions, from where the node's own line starts.
    void paintCaptions(QPainter& painter, const QRect& line, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Level {
        QList<TreeColumn> columns;
        QList<int> widths;
    };

    Level levelOf(const QModelIndex& index) const;
    int lineHeight() const;
    int iconWidth(const QModelIndex& index) const;

    Tree* m_tree;
    QHash<int, Level> m_levels;
};
