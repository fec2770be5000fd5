#pragma once

#include "clientlib/BibSearch.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// The window of the bibliographic search. It is accepted when the operator has chosen records.
class frmBibSearch : public Dialog {
public:
    /// It opens with the search `start`, and with its results unless its text is empty.
    frmBibSearch(const BibSearch& options, ServerRequest& request, const CatalogueSearch& start);

    /// The search whose results are listed.
    const CatalogueSearch& lastSearch() const { return m_lastSearch; }
    bool listsHoldings() const { return m_lastSearch.index == CatalogueIndex::CallNumber; }
    /// The ids of the selected records, each once.
    QList<int> selectedIds() const;

    ComboBox& cboSearchBy = control("cboSearchBy");
    TextEdit& txtSearchFor = control("txtSearchFor");
    Button& cmdSearch = control("cmdSearch", "&Search", "edit-find");
    Grid& faResults = control("faResults");
    Label& lblFound = control("lblFound");
    Button& cmdView = control("cmdView", "&View Record");
    Button& cmdOK = control("cmdOK", "OK");
    Button& cmdCancel = control("cmdCancel", "Cancel");

protected:
    void loadEvent() override;

private:
    void search();
    void searchAndChoose();
    void sortBy(int column);
    void viewRecord();
    void enableButtons();

    const BibSearch& m_options;
    ServerRequest& m_request;
    CatalogueSearch m_lastSearch;
};
