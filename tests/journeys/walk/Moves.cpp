#include "Moves.h"

#include "Words.h"
#include "platform/Calendar.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/TimeLine.h"
#include "platform/Tree.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

const QKeyCombination kKeys[] = {
    Qt::Key_Tab,    Qt::Key_Tab,    Qt::SHIFT | Qt::Key_Backtab,
    Qt::Key_Return, Qt::Key_Return, Qt::Key_Space,
    Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,
    Qt::Key_Right,  Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Home,   Qt::Key_End,    Qt::Key_Delete,
    Qt::Key_Insert, Qt::Key_F4,     Qt::Key_F5,
    Qt::Key_F1,     Qt::Key_Menu,   Qt::CTRL | Qt::Key_Tab,
};

bool givesUp(const QString& name) {
    static const QRegularExpression leaving(
        "^(cmdD?Cancel|cmdClose|mnuFile(Close|Exit|Logoff))(\\(\\d\\))?$");
    return name.contains(leaving);
}

QString nameOf(const QWidget& control) {
    if (!control.objectName().isEmpty())
        return control.objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
        button && !button->text().isEmpty())
        return button->text();
    return nameOf(*control.parentWidget()) + u'.' + control.metaObject()->className();
}

bool takesText(const QWidget& control) {
    const auto* edit = qobject_cast<const QLineEdit*>(&control);
    const auto* memo = qobject_cast<const QPlainTextEdit*>(&control);
    return (edit && !edit->isReadOnly()) || (memo && !memo->isReadOnly());
}

/// Gathers the moves of one window.
class MoveList {
public:
    MoveList(Hands& hands, Dice& dice) : m_hands(hands), m_dice(dice) {}

    void addWindow(QWidget& window);

    std::vector<Move> moves;

private:
    using Motions = QString (MoveList::*)(QWidget&);

    void add(const QString& name, double appeal, Motions motions, QWidget& target);
    void addControl(QWidget& control);
    void addMenuItems(QWidget& menu, const QList<std::pair<QWidget*, QAction*>>& way = {});

    QString clickButton(QWidget& button);
    QString clickTab(QWidget& bar);
    QString clickRow(QWidget& list);
    QString clickHeading(QWidget& heading);
    QString clickAnywhere(QWidget& control);
    QString pickItem(QWidget& comboBox);
    QString typeInto(QWidget& field);
    QString fillIn(QWidget& window);
    QString pressKey(QWidget& window);
    QString scan(QWidget& window);
    QString close(QWidget& window);

    QString useMouse(QWidget& control, QPoint point);
    QPoint pointIn(const QRect& area);

    Hands& m_hands;
    Dice& m_dice;
};

QList<QWidget*> usableControls(const QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    controls.removeIf([&](const QWidget* control) {
        return !control->isVisible() || !control->isEnabled() || control->window() != &window;
    });
    return controls;
}

void MoveList::addWindow(QWidget& window) {
    add("close", 1, &MoveList::close, window);
    moves.back().givesUp = true;
    // The toolkit's own choosers are not ours to try, and what one of them shows depends on the machine.
    if (qobject_cast<QFileDialog*>(&window))
        return;
    if (qobject_cast<QColorDialog*>(&window))
        return add("key", 3, &MoveList::pressKey, window);

    add("key", 2, &MoveList::pressKey, window);
    if (window.windowType() != Qt::Popup)
        add("scan", 0.3, &MoveList::scan, window);
    addMenuItems(window);
    const QList<QWidget*> controls = usableControls(window);
    for (QWidget* control : controls)
        addControl(*control);
    if (std::ranges::any_of(controls, [](const QWidget* control) { return takesText(*control); }))
        add("fill in", 8, &MoveList::fillIn, window);
}

void MoveList::add(const QString& name, double appeal, Motions motions, QWidget& target) {
    const auto make = [list = MoveList(m_hands, m_dice), motions, &target]() mutable {
        return (list.*motions)(target);
    };
    moves.push_back({name, appeal, make, givesUp(name)});
}

void MoveList::addControl(QWidget& control) {
    const auto offer = [&](double appeal, Motions motions) {
        add(nameOf(control), appeal, motions, control);
    };
    if (qobject_cast<QMenuBar*>(&control))
        addMenuItems(control);
    else if (qobject_cast<QPushButton*>(&control))
        offer(3, &MoveList::clickButton);
    else if (qobject_cast<QAbstractButton*>(&control))
        offer(1, &MoveList::clickButton);
    else if (const auto* tabs = qobject_cast<QTabBar*>(&control))
        offer(2 * tabs->count(), &MoveList::clickTab);
    else if (qobject_cast<QHeaderView*>(&control))
        offer(0.5, &MoveList::clickHeading);
    else if (const auto* list = qobject_cast<QAbstractItemView*>(&control))
        offer(list->model()->rowCount() == 0   ? 0.3
              : list->currentIndex().isValid() ? 6
                                               : 20,
              &MoveList::clickRow);
    else if (qobject_cast<QComboBox*>(&control))
        offer(1, &MoveList::pickItem);
    else if (takesText(control))
        offer(1, &MoveList::typeInto);
    else if (dynamic_cast<Calendar*>(&control) || dynamic_cast<TimeLine*>(&control))
        offer(4, &MoveList::clickAnywhere);
}

/// `way` leads from the menu bar or the popup to this menu.
void MoveList::addMenuItems(QWidget& menu, const QList<std::pair<QWidget*, QAction*>>& way) {
    if (!qobject_cast<QMenu*>(&menu) && !qobject_cast<QMenuBar*>(&menu))
        return;
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator())
            continue;
        const auto wayToItem = way + QList{std::pair{&menu, item}};
        if (item->menu()) {
            addMenuItems(*item->menu(), wayToItem);
            continue;
        }
        const auto choose = [&hands = m_hands, wayToItem] {
            for (const auto& [place, entry] : wayToItem)
                hands.then(*place, [entry = entry](QWidget& shown) {
                    if (auto* bar = qobject_cast<QMenuBar*>(&shown))
                        bar->setActiveAction(entry);
                    else
                        static_cast<QMenu&>(shown).setActiveAction(entry);
                });
            hands.press(Qt::Key_Return);
            return QString();
        };
        const QString name = item->objectName().isEmpty() ? item->text() : item->objectName();
        moves.push_back({name, name.startsWith("mnuHelp") ? 0.1 : 1, choose, givesUp(name)});
    }
}

QString MoveList::clickButton(QWidget& button) {
    // Only the box and the caption of a check box or option take a click.
    const bool isChoice = button.inherits("QCheckBox") || button.inherits("QRadioButton");
    const int box = button.isRightToLeft() ? button.width() - 6 : 6;
    m_hands.click(button, isChoice ? QPoint(box, button.height() / 2) : pointIn(button.rect()));
    return {};
}

QString MoveList::clickTab(QWidget& bar) {
    const auto& tabs = static_cast<QTabBar&>(bar);
    const int tab = m_dice.below(tabs.count());
    m_hands.click(bar, tabs.tabRect(tab).center());
    return tabs.tabText(tab);
}

QString MoveList::clickRow(QWidget& list) {
    auto& view = static_cast<QAbstractItemView&>(list);
    const QAbstractItemModel& model = *view.model();
    QModelIndex row = model.index(m_dice.below(model.rowCount()), 0);
    while (row.isValid() && model.rowCount(row) > 0 && !m_dice.oneIn(4))
        row = model.index(m_dice.below(model.rowCount(row)), 0, row);
    if (const auto* grid = dynamic_cast<Grid*>(&list); grid && !grid->shownColumns().isEmpty())
        row = row.siblingAtColumn(m_dice.oneOf(grid->shownColumns()));
    view.scrollTo(row);
    const QRect cell = view.visualRect(row) & view.viewport()->rect();
    const QRect area = cell.isEmpty() || m_dice.oneIn(20) ? view.viewport()->rect() : cell;
    return useMouse(*view.viewport(), pointIn(area)) + u' ' + row.data().toString();
}

QString MoveList::clickHeading(QWidget& heading) {
    return clickAnywhere(*static_cast<QHeaderView&>(heading).viewport());
}

QString MoveList::clickAnywhere(QWidget& control) {
    const QPoint point = pointIn(control.rect());
    if (m_dice.oneIn(2))
        return useMouse(control, point);
    m_hands.drag(control, point, pointIn(control.rect()));
    return "drag";
}

QString MoveList::useMouse(QWidget& control, QPoint point) {
    switch (m_dice.below(10)) {
    case 0:
    case 1: m_hands.doubleClick(control, point); return "double click";
    case 2: m_hands.click(control, point, Qt::RightButton); return "right click";
    case 3:
        m_hands.click(control, point, Qt::LeftButton,
                      m_dice.oneIn(2) ? Qt::ControlModifier : Qt::ShiftModifier);
        return "extending click";
    default: m_hands.click(control, point); return "click";
    }
}

QString MoveList::pickItem(QWidget& comboBox) {
    auto& box = static_cast<QComboBox&>(comboBox);
    const int item = m_dice.below(box.count());
    m_hands.click(box, {box.width() - 8, box.height() / 2});
    m_hands.then(*box.view(),
                 [item](QAbstractItemView& list) { list.setCurrentIndex(list.model()->index(item, 0)); });
    m_hands.press(Qt::Key_Return);
    return box.itemText(item);
}

QString MoveList::typeInto(QWidget& field) {
    QString words = wordsFor(field, m_dice);
    m_hands.click(field, {6, field.height() / 2});
    m_hands.press(Qt::CTRL | Qt::Key_A);
    m_hands.press(Qt::Key_Delete);
    m_hands.type(words);
    const auto* edit = dynamic_cast<TextEdit*>(&field);
    if (edit && edit->onEnter.isHandled() && !m_dice.oneIn(8))
        m_hands.press(Qt::Key_Return);
    return words;
}

/// What takes a walk past the checks of a window: every blank is filled, and then the work is saved.
QString MoveList::fillIn(QWidget& window) {
    QStringList entries;
    for (QWidget* control : usableControls(window)) {
        const auto* box = qobject_cast<QComboBox*>(control);
        const auto* edit = qobject_cast<QLineEdit*>(control);
        if (box && (box->currentIndex() < 0 || box->currentText() == u"(none)"))
            entries << pickItem(*control);
        else if (takesText(*control) && (!edit || edit->text().isEmpty() || m_dice.oneIn(5)))
            entries << typeInto(*control);
    }
    if (m_dice.oneIn(3))
        return entries.join(", ");
    for (QWidget* control :
         window.findChildren<QWidget*>(QRegularExpression("^cmd(OK|Save|Next|Find|Search)")))
        if (control->isVisible())
            return clickButton(*control) + entries.join(", ") + " and " + control->objectName();
    m_hands.press(window.findChild<QAction*>("mnuFileSave") ? Qt::CTRL | Qt::Key_S : Qt::Key_Return);
    return entries.join(", ") + " and save";
}

QString MoveList::pressKey(QWidget&) {
    const auto letter = Qt::Key(Qt::Key_A + m_dice.below(26));
    const QKeyCombination key =
        m_dice.oneIn(4) ? (m_dice.oneIn(2) ? Qt::ALT : Qt::CTRL) | letter : m_dice.oneOf(kKeys);
    m_hands.press(key, key.key() == Qt::Key_Space ? " " : "");
    return QKeySequence(key).toString();
}

QString MoveList::scan(QWidget&) {
    QString barcode = anyBarcode(m_dice);
    m_hands.type(barcode);
    m_hands.press(Qt::Key_Return);
    return barcode;
}

QString MoveList::close(QWidget& window) {
    if (m_dice.oneIn(2)) {
        m_hands.press(Qt::Key_Escape);
        return "by Esc";
    }
    m_hands.then(window, &QWidget::close);
    return "by its box";
}

QPoint MoveList::pointIn(const QRect& area) {
    return area.topLeft() + QPoint{m_dice.below(area.width()), m_dice.below(area.height())};
}

} // namespace

std::vector<Move> movesIn(QWidget& window, Hands& hands, Dice& dice) {
    MoveList list(hands, dice);
    list.addWindow(window);
    return std::move(list.moves);
}
