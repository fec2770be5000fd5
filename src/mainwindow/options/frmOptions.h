#pragma once

#include "platform/Forms.h"

class ColumnChooser;
class OptionsPage;

/// Edits the preferences. Each opening makes a new one, which starts from the values in force.
class frmOptions : public Dialog {
public:
    frmOptions();

    bool previewKey(const QKeyEvent& key) override;

private:
    void unloadEvent() override;

    OptionsPage& addPage(const QString& caption, const QString& toolTip, int helpContext);
    void UpdateApplyButton();
    void apply();
    void confirm();

    Tabs& tabOptions = control("tabOptions");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
    Button& cmdApply = control("cmdApply", "&Apply");
    ColumnChooser& fraColumns;
    QList<OptionsPage*> m_pages;
};

/// Shows the dialog, modally.
void showOptionsDialog();
