#pragma once

#include "core/Preferences.h"
#include "platform/Forms.h"

/// A page of the Options dialog. It makes the controls that edit preferences: each starts with its
/// preference's value, reports its edits, and is stored with the page.
class OptionsPage : public Pane {
public:
    /// What the operator does to a control to make Apply available. OK stores it either way.
    enum class Marks { Change, Click, Nothing };

    CheckBox& checkBox(const QString& name, const QString& caption, const bool& preference,
                       Marks marks = Marks::Change);

    /// One button for each value of the preference, counted from 0, named "name(0)" and so on.
    template <typename Choice>
    QList<LayoutItem> options(const QString& name, const QStringList& captions, const Choice& preference) {
        QList<LayoutItem> buttons;
        const OptionGroup& group = optionGroup(name, captions, static_cast<int>(preference), buttons);
        onStore([&](PreferenceWriter& writer) {
            writer.store(preference, group.index() < 0 ? preference : static_cast<Choice>(group.index()));
        });
        return buttons;
    }

    /// A button whose being chosen is the preference. It excludes the others of its frame.
    OptionButton& option(const QString& name, const QString& caption, const bool& preference);

    ComboBox& comboBox(const QString& name, const QStringList& entries, const int& preference);

    /// An hour on the face of a clock.
    NumberEdit& hourEdit(const QString& name, const int& preference);
    /// A number that is kept as text. An empty edit stores 0.
    NumberEdit& numberEdit(const QString& name, const NumberOptions& range, const QString& preference,
                           Marks marks = Marks::Change);

    /// Stores preferences that no control edits as they are.
    void passThrough(const auto&... preferences) {
        onStore([&](PreferenceWriter& writer) { (writer.store(preferences, preferences), ...); });
    }

    void markEdited() { onEdit.raise(); }

    Event<> onEdit;
    Event<PreferenceWriter&> onStore;

private:
    OptionGroup& optionGroup(const QString& name, const QStringList& captions, int chosen,
                             QList<LayoutItem>& buttons);
};
