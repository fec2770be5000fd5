#pragma once

#include "admin/shell/ListWindow.h"
#include "admin/shell/SettingsDialog.h"

namespace admin {

/// A list of records that are named and filled in through a settings dialog. The frame shows the open
/// record's name and what is related to it.
class NamedListWindow : public ListWindow {
public:
    Button& cmdSetting = control("cmdSetting", "&Settings...");
    Button& cmdClose = control("cmdClose", "&Close");
    TextEdit& txtName;
    RecordGrid& related;

protected:
    struct Design {
        QString name;
        QString title;
        QString frameCaption;
        QString nameBox;
        QString relatedGrid;
        GridColumns relatedColumns;
    };

    explicit NamedListWindow(const Design& design);

    virtual std::unique_ptr<SettingsDialog> settingsDialog() = 0;
    /// Fills `related` for the open record, which has been saved. Runs in the wait state; a list that
    /// cannot be read is told and left empty.
    virtual void loadRelated() = 0;
    /// The open record has just been saved for the first time.
    virtual void recordCreated() {}

    int openId() const { return m_openId; }

private:
    void newRecord() final;
    void editRecord() final;
    bool editSettings();
    void closeRecord();
    void showOpenAsStored(const Settlement& write, bool sentIt) override;

    int m_openId = 0; ///< 0 until a new record is saved.
};

} // namespace admin
