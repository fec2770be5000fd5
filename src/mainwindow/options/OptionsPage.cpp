#include "mainwindow/options/OptionsPage.h"

#include "platform/EventWatcher.h"

CheckBox& OptionsPage::checkBox(const QString& name, const QString& caption, const bool& preference,
                                Marks marks) {
    CheckBox& box = control(name, caption, preference);
    if (marks != Marks::Nothing)
        box.onChange(this, &OptionsPage::markEdited);
    onStore([&](PreferenceWriter& writer) { writer.store(preference, box.isChecked()); });
    return box;
}

OptionGroup& OptionsPage::optionGroup(const QString& name, const QStringList& captions, int chosen,
                                      QList<LayoutItem>& buttons) {
    OptionGroup& group = control(name);
    for (int index = 0; index < captions.size(); ++index) {
        OptionButton& button = control(indexedName(name, index), captions[index]);
        group.add(button);
        buttons << button;
    }
    group.setIndex(chosen);
    group.onChange(this, &OptionsPage::markEdited);
    return group;
}

OptionButton& OptionsPage::option(const QString& name, const QString& caption, const bool& preference) {
    OptionButton& button = control(name, caption);
    button.setChecked(preference);
    button.onSelect(this, &OptionsPage::markEdited);
    onStore([&](PreferenceWriter& writer) { writer.store(preference, button.isChecked()); });
    return button;
}

ComboBox& OptionsPage::comboBox(const QString& name, const QStringList& entries, const int& preference) {
    ComboBox& box = control(name);
    box.setItems(entries);
    box.setMaxVisibleItems(box.count());
    box.setIndex(preference);
    box.onChange(this, &OptionsPage::markEdited);
    onStore([&](PreferenceWriter& writer) { writer.store(preference, box.index()); });
    return box;
}

NumberEdit& OptionsPage::hourEdit(const QString& name, const int& preference) {
    NumberEdit& edit = control(name, NumberOptions{.min = 1, .max = 12, .spin = true});
    edit.setText(QString::number(preference));
    edit.onChange(this, &OptionsPage::markEdited);
    onStore([&](PreferenceWriter& writer) {
        writer.store(preference, edit.isBlank() ? preference : edit.text().toInt());
    });
    return edit;
}

NumberEdit& OptionsPage::numberEdit(const QString& name, const NumberOptions& range,
                                    const QString& preference, Marks marks) {
    NumberEdit& edit = control(name, range);
    edit.setText(preference);
    if (marks == Marks::Change) {
        edit.onChange(this, &OptionsPage::markEdited);
    } else if (marks == Marks::Click) {
        new EventWatcher(edit, &edit, [this](QObject&, QEvent& event) {
            if (event.type() == QEvent::MouseButtonRelease)
                markEdited();
            return false;
        });
    }
    onStore(
        [&](PreferenceWriter& writer) { writer.store(preference, QString::number(edit.text().toDouble())); });
    return edit;
}
