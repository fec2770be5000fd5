#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StatusBar.h"
#include "support/Testing.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Shows the controls that a test makes in a window, with a field after them to move on to.
class Controls : public testing::Test {
protected:
    template <typename Kind, typename... Args>
    Kind& make(Args&&... args) {
        return makeControl<Kind>(&form, "control", std::forward<Args>(args)...);
    }

    void show(const LayoutItem& content) {
        Column{"Tried:", content, "Next:", make<TextEdit>()}.attachTo(form);
        showWindow(form);
    }

    Form form{"frmControls"};
};

} // namespace

TEST(Formats, ReadsTimesAsClerksAndSlotLabelsWriteThem) {
    const std::pair<QString, QTime> cases[] = {
        {"13:00 PM", {13, 0}},
        {"12:00 PM", {12, 0}},
        {"12:10 AM", {0, 10}},
        {"0:10 AM", {0, 10}},
        {" 2 pm", {14, 0}},
        {"9:05:30", {9, 5, 30}},
        {"13:00 AM", {}},
        {"9", {}},
        {"9:0", {}},
        {"24:00", {}},
        {"", {}},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(parseTime(text), time) << qPrintable(text);
}

TEST(Formats, WritesUsEnglishDatesAndTimesAndNothingForNone) {
    const QTime midnight(0, 5, 9), noon(12, 0), evening(21, 30, 2);
    const std::pair<QString, QString> cases[] = {
        {shortDate({2027, 3, 9}), "3/9/2027"},
        {shortDate({987, 12, 31}), "12/31/0987"},
        {shortTime(midnight), "00:05"},
        {shortTime(evening), "21:30"},
        {clockTime(midnight), "12:05 AM"},
        {clockTime(noon), "12:00 PM"},
        {mediumTime(midnight), "12:05 AM"},
        {mediumTime({9, 7}), "09:07 AM"},
        {mediumTime(evening), "09:30 PM"},
        {longTime(evening), "9:30:02 PM"},
        {shortDate({}), ""},
        {mediumTime({}), ""},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(Formats, ReadsDates) {
    const std::pair<QString, QDate> cases[] = {
        {"3/9/2027", {2027, 3, 9}},
        {"03-09-27", {2027, 3, 9}},
        {"2027-03-09", {2027, 3, 9}},
        {"3/9/98", {1998, 3, 9}},
        {"2/30/2027", {}},
        {"3/9/202", {}},
        {"3/9", {}},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(parseDate(text), date) << qPrintable(text);
}

TEST(Formats, MoneyIsExact) {
    EXPECT_EQ(parseMoney("$1,234.5"), 123450);
    EXPECT_EQ(parseMoney("-.29"), -29);
    for (const char* text : {"", ".", "1.234", "1e3", "99999999999999999999"})
        EXPECT_EQ(parseMoney(text), std::nullopt) << text;
    EXPECT_EQ(moneyText(-5), "-0.05");
    EXPECT_EQ(moneyText(1250, 0), "1250");
}

TEST(Appearance, StoredColoursHaveRedLast) {
    EXPECT_EQ(toColor(0x102030), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(fromColor({0x30, 0x20, 0x10}), 0x102030);
    EXPECT_EQ(toColor(SystemColor::WindowBackground), QApplication::palette().color(QPalette::Base));
}

TEST_F(Controls, AHalfTypedYearIsNoDateUntilTheFieldIsLeft) {
    auto& edit = make<DateEdit>();
    show(edit);
    QList<QDate> seen;
    edit.onDateChange([&](QDate date) { seen << date; });

    type(edit, "3/9/2027");
    type(edit, "4/1/28");
    EXPECT_FALSE(edit.hasDate());
    press(edit, Qt::Key_Tab);
    EXPECT_EQ(edit.text(), "4/1/2028");
    EXPECT_THAT(seen, ElementsAre(QDate(2027, 3, 9), QDate(2028, 4, 1)));
}

TEST_F(Controls, F4DropsACalendarWhoseDayIsCommitted) {
    auto& edit = make<DateEdit>();
    show(edit);
    edit.setDate({2027, 3, 9});
    QDate committed;
    edit.onCommit([&] { committed = edit.date(); });
    expectDialog("calendarPopup", [](QWidget& popup) {
        press(popup, Qt::Key_Right);
        press(popup, Qt::Key_Return);
    });
    press(edit, Qt::Key_F4);
    EXPECT_EQ(committed, QDate(2027, 3, 10));
}

TEST_F(Controls, ATimeEditKeepsASlotLabelAndLeavesSpinningToItsWindow) {
    auto& edit = make<TimeEdit>();
    edit.showSpinButtons(true);
    show(edit);
    QList<int> spins;
    edit.onSpin([&](int direction) { spins << direction; });

    edit.setText("13:00 PM");
    press(edit, Qt::Key_Up);
    click(edit, "spinDown");
    press(edit, Qt::Key_Tab);
    EXPECT_EQ(edit.text(), "13:00 PM");
    EXPECT_THAT(spins, ElementsAre(1, -1));
}

TEST_F(Controls, EditsRefuseWhatDoesNotFit) {
    auto& number = make<NumberEdit>(NumberOptions{.min = 10, .max = 999});
    auto& money = make<MoneyEdit>();
    auto& code = make<TextEdit>(EditOptions{.maxLength = 4, .upperCase = true});
    auto& memo = make<MemoEdit>(MemoOptions{.maxLength = 5});
    show(Column{number, money, code, memo});

    type(number, "-1x234");
    EXPECT_EQ(number.value(), 123);
    type(number, "3");
    type(money, "-12.5.67");
    EXPECT_EQ(number.text(), "10");
    EXPECT_EQ(money.minorUnits(), 1256);
    type(code, "proj-1");
    EXPECT_EQ(code.text(), "PROJ");
    type(memo, "abc");
    QApplication::clipboard()->setText("defg");
    press(memo, Qt::Key_V, Qt::ControlModifier);
    press(memo, Qt::Key_Return);
    EXPECT_EQ(memo.text(), "abcde");
}

TEST_F(Controls, AControlShowsTheFocusThatCodeGaveIt) {
    auto& fines = make<CheckBox>("Fines Apply?");
    auto& settings = make<Button>("Settings...");
    show(Row{fines, settings});
    for (QWidget* control : QList<QWidget*>{&fines, &settings}) {
        control->clearFocus();
        const QImage without = control->grab().toImage();
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_NE(control->grab().toImage(), without) << qPrintable(control->metaObject()->className());
    }
}

TEST_F(Controls, ALockedBoxLooksLikeAFieldThatCannotBeChanged) {
    auto& box = make<ComboBox>();
    auto& field = make<TextEdit>(EditOptions{.readOnly = true});
    box.add("Humanities Hall");
    box.setIndex(0);
    show(Column{box, field});
    form.setFocus();
    const QImage open = box.grab().toImage();
    box.setLocked(true);
    const QImage locked = box.grab().toImage();
    EXPECT_NE(locked, open);
    // Its face has the colour of a read-only field's, where an open box has that of a button.
    const QPoint inside(box.width() - 8, box.height() / 2);
    EXPECT_EQ(locked.pixelColor(inside * locked.devicePixelRatio()),
              field.grab().toImage().pixelColor(QPoint(field.width() - 8, field.height() / 2) *
                                                locked.devicePixelRatio()));
    box.setLocked(false);
    EXPECT_EQ(box.grab().toImage(), open);
}

TEST_F(Controls, TabPassesOverAReadOnlyFieldThatNothingCanChange) {
    auto& shown = make<TextEdit>(EditOptions{.readOnly = true});
    auto& chosen = make<TextEdit>(EditOptions{.readOnly = true});
    auto& typed = make<TextEdit>();
    chosen.onButton([] {});
    show(Column{shown, chosen, typed});
    EXPECT_EQ(form.focusWidget(), &chosen);
    press(form, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), &typed);
    click(shown);
    EXPECT_EQ(form.focusWidget(), &shown) << "a click still reaches it, to copy from it";
    shown.setReadOnly(false);
    press(form, Qt::Key_Tab);
    press(form, Qt::Key_Backtab);
    EXPECT_EQ(form.focusWidget(), &shown);
}

TEST_F(Controls, AReadOnlyFieldStillAnswersF4WhileItsButtonIsEnabled) {
    auto& edit = make<TextEdit>(EditOptions{.readOnly = true, .button = true});
    show(edit);
    int presses = 0;
    edit.onButton([&] { ++presses; });
    press(edit, Qt::Key_F4);
    click(edit, "fieldButton");
    edit.enableButton(false);
    press(edit, Qt::Key_F4);
    EXPECT_EQ(presses, 2);
}

TEST_F(Controls, CodeRaisesAChangeOnlyWhenTheValueChanges) {
    auto& text = make<TextEdit>();
    auto& memo = make<MemoEdit>();
    auto& first = make<OptionButton>();
    auto& second = make<OptionButton>();
    auto& options = make<OptionGroup>(first, second);
    int changes = 0;
    text.onChange([&] { ++changes; });
    memo.onChange([&] { ++changes; });
    options.onChange([&] { ++changes; });

    for (int round = 0; round < 2; ++round) {
        text.setText("a");
        memo.setText("a");
        options.setIndex(1);
        EXPECT_EQ(changes, 3);
    }
    options.setIndex(-1);
    EXPECT_FALSE(second.isChecked());
}

TEST_F(Controls, ListsSelectOnlyWhenToldAndKeepTheirSelectionWhileFilled) {
    const ListOptions sorted{.sorted = true};
    for (ItemList* list :
         std::initializer_list<ItemList*>{&make<ComboBox>(sorted), &make<ListBox>(sorted),
                                          &make<ComboBox>(ListOptions{.sorted = true, .editable = true})}) {
        QList<int> seen;
        list->onChange([&] { seen << list->id(); });
        list->add("Studio", 7);
        list->add("lecture hall", 8);
        EXPECT_FALSE(list->hasSelection());

        EXPECT_TRUE(list->selectId(7));
        list->add("Classroom", 9);
        EXPECT_THAT(list->texts(), ElementsAre("Classroom", "lecture hall", "Studio"));
        EXPECT_EQ(list->id(), 7);
        list->selectText("CLASSROOM");
        EXPECT_FALSE(list->selectId(99));
        list->setIndex(1);
        list->removeAll();
        EXPECT_THAT(seen, ElementsAre(7, 9, 0, 8));
    }
}

TEST_F(Controls, RequiredFieldsAreMissedWhenBlankOrNone) {
    auto& number = make<TextEdit>(EditOptions{.required = "Number"});
    auto& room = make<ComboBox>(ListOptions{.required = "Room"});
    show(Column{number, room});
    number.setText("  ");
    room.setItems({"(none)", "M101"});
    room.setIndex(0);
    EXPECT_THAT(missingRequiredFields(form), ElementsAre("Number", "Room"));
    number.setText("1");
    choose(room, "M101");
    EXPECT_THAT(missingRequiredFields(form), IsEmpty());
}

TEST_F(Controls, ALabelGoesWithItsField) {
    auto& edit = make<TextEdit>();
    edit.hide();
    show(Fields{{"Fee:", edit}});
    const auto* label = form.findChildren<QLabel*>().at(1);
    EXPECT_FALSE(label->isVisible());
    edit.show();
    edit.setEnabled(false);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(label->isEnabled());
}

TEST_F(Controls, AFixedWindowGrowsForItsTextAndTitleAndReturnsToItsStatedSize) {
    auto& label = make<Label>();
    form.setWindowTitle("Fees");
    form.setSizable(false);
    form.setStartSize({200, 150});
    show(label);
    label.setText(QString(50, u'x'));
    runPending();
    EXPECT_GE(label.width(), label.sizeHint().width());
    label.clear();
    runPending();
    EXPECT_EQ(form.size(), QSize(200, 150));

    form.setWindowTitle(QString(60, u'x'));
    form.setStartSize({200, 150});
    EXPECT_GT(form.width(), form.fontMetrics().horizontalAdvance(form.windowTitle()));
}

TEST_F(Controls, AToolFollowsItsCommandWhoseMarkOnlyCodeSets) {
    auto& command = make<Action>("Merge &Cells");
    auto& bar = make<ToolBar>();
    form.setToolBar(bar.add({command}));
    show({});
    command.setChecked(true);
    QList<bool> marks;
    command.onClick([&] { marks << command.isChecked(); });

    QWidget& tool = *bar.widgetForAction(&command);
    click(tool);
    click(command);
    EXPECT_THAT(marks, ElementsAre(true, true));
    command.setEnabled(false);
    EXPECT_FALSE(tool.isEnabled());
}

TEST_F(Controls, TheLastProgressIsAlwaysShown) {
    auto& bar = make<StatusBar>(QList<StatusPanel>{{.share = 1}});
    form.setStatusBar(bar);
    show({});
    for (int row = 1; row <= 100; ++row)
        bar.setProgress(1, QString::number(row));
    runPending();
    EXPECT_EQ(bar.findChild<QLabel*>()->text(), "100");
}
