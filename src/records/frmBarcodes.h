#pragma once

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "records/ShownRecord.h"

/// Keeps the barcodes of a piece or a group. Each change is stored at once.
class frmBarcodes : public Dialog {
public:
    explicit frmBarcodes(int equipmentId);

    /// The active barcode, in upper case; empty when there is none.
    QString pickedBarcode() const;
    bool barcodesChanged() const { return m_changed; }

    Label& imgBarcode = control("imgBarcode");
    TextEdit& txtBARCODE_NO = control("txtBARCODE_NO", EditOptions{.maxLength = 25});
    ComboBox& cboBARCODE_STS = control("cboBARCODE_STS");
    Grid& fa = control("fa", GridColumns{{"Barcode", 2800}, {"Status"}});
    Button& cmdSave = control("cmdSave", "&Add");
    Button& cmdDelete = control("cmdDelete", "&Delete");
    Button& cmdClose = control("cmdClose", "&Close");

protected:
    void loadEvent() override;

private:
    void BuildBarcodeTypes();
    void listBarcodes();
    void showCurrentRow();
    void barcodeEdited();
    void addBarcode();
    void deleteBarcode();
    void closeDialog();
    bool store(std::string_view code, const QString& barcode, const Message& furtherFields = {});
    int rowOfTypedBarcode() const;

    ShownRecord m_equipment;
    bool m_boxEdited = false;
    bool m_changed = false;
};
