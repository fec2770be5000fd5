#include "booking/Chooser.h"

#include "core/GridLook.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

namespace {

class Chooser : public Dialog {
public:
    explicit Chooser(const Choice& choice) : Dialog(choice.windowName, choice.title), m_choice(choice) {
        QList<LayoutItem> lines;
        if (choice.subject) {
            auto& subject =
                makeControl<TextEdit>(this, choice.subject->controlName, EditOptions{.readOnly = true});
            subject.setText(choice.subject->text);
            subject.setFocusPolicy(Qt::ClickFocus);
            lines << Fields{{choice.subject->label, subject}};
        }
        Column(lines << list << Buttons{cmdOK, cmdCancel}).attachTo(this);
        setTitleButtons({});
        list.setAccessibleName(choice.title);
        setStartSize(fromTwips(7200, 4200));
        setDefaultButton(cmdOK);
        cmdCancel.setVisible(choice.canCancel);
        if (choice.canCancel)
            setCancelButton(cmdCancel);

        cmdOK.onClick(this, &Chooser::confirm);
        list.onActivate(this, &Chooser::confirm);
        list.onRowChange([this] { cmdOK.setEnabled(isAllowed()); });
    }

    int chosen() const { return list.currentRow() - 1; }

private:
    void loadEvent() override {
        const bool isPlain = m_choice.columns.isEmpty();
        list.setColumns(isPlain ? GridColumns(1) : m_choice.columns);
        list.setHeadingVisible(!isPlain);
        list.setGridLines(!isPlain);
        if (!m_choice.fontName.isEmpty())
            list.setFont(namedFont(m_choice.fontName, list.font().pointSizeF()));
        for (const Choice::Option& option : m_choice.options)
            list.addRow(option.cells);
        list.setMergeCells(m_choice.mergesCells);
        AutoSizeGrid(list);

        const auto first = std::ranges::find(m_choice.options, true, &Choice::Option::allowed);
        if (m_choice.selectsFirst && first != m_choice.options.end())
            list.setCurrentRow(static_cast<int>(first - m_choice.options.begin()) + 1);
        cmdOK.setEnabled(isAllowed());
    }

    bool isAllowed() const { return list.hasCurrentRow() && m_choice.options[chosen()].allowed; }

    void confirm() {
        if (isAllowed())
            accept();
    }

    const Choice& m_choice;
    Grid& list = control(m_choice.listName);
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};

} // namespace

std::optional<int> choose(const Choice& choice) {
    Chooser chooser(choice);
    return chooser.showModal() ? std::optional(chooser.chosen()) : std::nullopt;
}
