#pragma once

#include "platform/Control.h"

#include <QComboBox>
#include <QListWidget>

struct ListOptions {
    bool sorted = false;      ///< Items are added in alphabetical order.
    bool editable = false;    ///< A combo box that also takes typed text.
    bool multiSelect = false; ///< A list box in which several items can be selected.
    bool checkBoxes = false;  ///< A list box with a check box before each item.
    int chars = 0;            ///< The width that it asks for, in characters.
    QString required;         ///< The label under which a combo box is missed when left blank.
};

/// What combo and list boxes share: items that carry an id or a code, of which one or none is selected.
/// Adding, removing and clearing select nothing and raise nothing.
class ItemList {
public:
    static constexpr int kNone = -1;

    virtual ~ItemList() = default;

    /// Adds an item with its id or code, and answers its index.
    int add(const QString& text, const QVariant& itemData = {});
    void insertAt(int index, const QString& text, const QVariant& itemData = {});
    /// Replaces the items with texts.
    void setItems(const QStringList& texts);
    void removeAll();

    virtual int index() const = 0;
    /// An index that no item has selects none.
    virtual void setIndex(int index) = 0;
    bool hasSelection() const { return index() != kNone; }

    /// Of the selected item; 0 or empty without one.
    int id() const { return idAt(index()); }
    QString code() const { return codeAt(index()); }

    int idAt(int index) const;
    QString codeAt(int index) const;
    QString textAt(int index) const;
    QStringList texts() const;

    /// The first such item, or `kNone`. Text is compared without regard to case.
    int indexOfId(int id) const;
    int indexOfCode(const QString& code) const;
    int indexOfText(const QString& text) const;

    /// Select the first such item. Where there is none they select none and answer false.
    bool selectId(int id) { return select(indexOfId(id)); }
    bool selectText(const QString& text) { return select(indexOfText(text)); }

    /// The selection changed, by the operator or by code.
    Event<> onChange;

protected:
    ItemList(QAbstractItemModel& model, bool sorted) : m_model(model), m_sorted(sorted) {}

    virtual void insertRow(int index, const QString& text, const QVariant& itemData) = 0;
    void reportChange() const;

private:
    bool select(int index);
    int firstIndex(const std::function<bool(int)>& matches) const;

    QAbstractItemModel& m_model;
    bool m_sorted;
    bool m_filling = false;
};

class ComboBox : public Control<QComboBox>, public ItemList {
public:
    explicit ComboBox(const ListOptions& options = {});

    QString text() const { return currentText(); }
    void clear() { removeAll(); }

    int index() const override;
    void setIndex(int index) override { setCurrentIndex(index); }

    /// A locked box is as readable as ever and takes the focus, but the operator cannot change it. It looks
    /// like a read-only field, with no arrow to open it.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The operator picked an item, be it the selected one.
    Event<> onPick;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void insertRow(int index, const QString& text, const QVariant& itemData) override;

    int m_chars;
    bool m_locked = false;
};

class ListBox : public Control<QListWidget>, public ItemList {
public:
    explicit ListBox(const ListOptions& options = {});

    QString text() const { return textAt(index()); }
    void clear() { removeAll(); }

    int index() const override;
    void setIndex(int index) override;
    /// The indexes of the selected items, from the top.
    QList<int> selectedRows() const;

    bool isCheckedAt(int index) const;
    void setCheckedAt(int index, bool checked);

    QSize sizeHint() const override;

    Event<> onDoubleClick;
    /// The check box of the item at this index changed.
    Event<int> onCheck;

private:
    void insertRow(int index, const QString& text, const QVariant& itemData) override;

    ListOptions m_options;
};
