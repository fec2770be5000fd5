#include "platform/Lists.h"

#include "platform/Appearance.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStylePainter>

#include <numeric>

int ItemList::add(const QString& text, const QVariant& itemData) {
    int place = m_model.rowCount();
    for (int first = 0; m_sorted && first < place;) {
        const int middle = std::midpoint(first, place);
        if (textAt(middle).compare(text, Qt::CaseInsensitive) <= 0)
            first = middle + 1;
        else
            place = middle;
    }
    insertAt(place, text, itemData);
    return place;
}

void ItemList::insertAt(int index, const QString& text, const QVariant& itemData) {
    const QScopedValueRollback filling(m_filling, true);
    insertRow(index, text, itemData);
}

void ItemList::setItems(const QStringList& texts) {
    removeAll();
    for (const QString& text : texts)
        add(text);
}

void ItemList::removeAll() {
    const QScopedValueRollback filling(m_filling, true);
    setIndex(kNone);
    m_model.removeRows(0, m_model.rowCount());
}

int ItemList::idAt(int index) const {
    return m_model.index(index, 0).data(Qt::UserRole).toInt();
}

QString ItemList::codeAt(int index) const {
    return m_model.index(index, 0).data(Qt::UserRole).toString();
}

QString ItemList::textAt(int index) const {
    return m_model.index(index, 0).data().toString();
}

QStringList ItemList::texts() const {
    QStringList all;
    for (int row = 0; row < m_model.rowCount(); ++row)
        all << textAt(row);
    return all;
}

int ItemList::firstIndex(const std::function<bool(int)>& matches) const {
    for (int row = 0; row < m_model.rowCount(); ++row)
        if (matches(row))
            return row;
    return kNone;
}

int ItemList::indexOfId(int id) const {
    return firstIndex([&](int row) { return idAt(row) == id; });
}

int ItemList::indexOfCode(const QString& code) const {
    return firstIndex([&](int row) { return codeAt(row) == code; });
}

int ItemList::indexOfText(const QString& text) const {
    return firstIndex([&](int row) { return textAt(row).compare(text, Qt::CaseInsensitive) == 0; });
}

bool ItemList::select(int index) {
    setIndex(index);
    return index != kNone;
}

void ItemList::reportChange() const {
    if (!m_filling)
        onChange.raise();
}

ComboBox::ComboBox(const ListOptions& options) : ItemList(*model(), options.sorted), m_chars(options.chars) {
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(20);
    if (m_chars > 0)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!options.required.isEmpty())
        setRequired(*this, options.required);
    if (options.editable) {
        setEditable(true);
        setInsertPolicy(NoInsert);
        setCompleter(nullptr);
        connect(this, &QComboBox::editTextChanged, this, [this] { reportChange(); });
    } else {
        connect(this, &QComboBox::currentIndexChanged, this, [this] { reportChange(); });
    }
    connect(this, &QComboBox::activated, this, [this] { onPick.raise(); });
}

void ComboBox::setLocked(bool locked) {
    m_locked = locked;
    if (QLineEdit* edit = lineEdit()) {
        edit->setReadOnly(locked);
        showReadOnly(*edit, locked);
    }
    update();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    if (!m_locked || isEditable())
        return QComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionFrame field;
    field.initFrom(this);
    field.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &field, this);
    field.palette.setColor(QPalette::Base, palette().color(QPalette::Window));
    painter.drawPrimitive(QStyle::PE_PanelLineEdit, field);
    QStyleOptionComboBox box;
    initStyleOption(&box);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, room.width()));
}

bool ComboBox::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool isChoosing = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                            type == QEvent::Wheel || type == QEvent::KeyPress;
    const auto* key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    const bool isTab = key && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
    // Ctrl+Tab goes to the tabs around the box. In a locked box Tab still moves on, and every other key goes
    // to the window.
    const bool passesOn = isTab ? key->modifiers().testFlag(Qt::ControlModifier) : m_locked && isChoosing;
    if (!passesOn)
        return Control::event(event);
    event->ignore();
    return false;
}

int ComboBox::index() const {
    return !isEditable() || text() == textAt(currentIndex()) ? currentIndex() : indexOfText(text());
}

void ComboBox::insertRow(int index, const QString& text, const QVariant& itemData) {
    const bool hadNone = currentIndex() == kNone;
    const QString typed = currentText();
    insertItem(index, text, itemData);
    if (hadNone && currentIndex() != kNone) {
        setCurrentIndex(kNone);
        setEditText(typed);
    }
}

QSize ComboBox::sizeHint() const {
    constexpr int kArrowWidth = 34;
    const auto widthFor = [this](int chars) { return widthOfChars(*this, chars) + kArrowWidth; };
    const QSize hint = QComboBox::sizeHint();
    return {m_chars > 0 ? widthFor(m_chars) : std::clamp(hint.width(), widthFor(12), widthFor(40)),
            hint.height()};
}

QSize ComboBox::minimumSizeHint() const {
    const QSize hint = sizeHint();
    return m_chars > 0 ? hint : hint.boundedTo({widthOfChars(*this, 20), hint.height()});
}

ListBox::ListBox(const ListOptions& options) : ItemList(*model(), options.sorted), m_options(options) {
    setUniformItemSizes(true);
    setSelectionMode(options.multiSelect ? ExtendedSelection : SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { reportChange(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { onDoubleClick.raise(); });
    if (options.checkBoxes)
        connect(this, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { onCheck.raise(row(item)); });
}

int ListBox::index() const {
    return currentItem() && currentItem()->isSelected() ? currentRow() : selectedRows().value(0, kNone);
}

void ListBox::setIndex(int index) {
    setCurrentRow(item(index) ? index : kNone, QItemSelectionModel::ClearAndSelect);
}

QList<int> ListBox::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& selected : selectedIndexes())
        rows << selected.row();
    std::ranges::sort(rows);
    return rows;
}

bool ListBox::isCheckedAt(int index) const {
    return item(index) && item(index)->checkState() == Qt::Checked;
}

void ListBox::setCheckedAt(int index, bool checked) {
    if (item(index))
        item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QSize ListBox::sizeHint() const {
    return {widthOfChars(*this, m_options.chars > 0 ? m_options.chars : 30),
            fontMetrics().lineSpacing() * 10};
}

void ListBox::insertRow(int index, const QString& text, const QVariant& itemData) {
    auto* added = new QListWidgetItem(text);
    added->setData(Qt::UserRole, itemData);
    if (m_options.checkBoxes)
        added->setCheckState(Qt::Unchecked);
    insertItem(index, added);
}
