#include "records/frmNumbers.h"

#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "platform/Clipboard.h"
#include "records/RecordHelp.h"

namespace {

struct NumberSource {
    const char* title;
    std::string_view code;
    Tag typeTag, idTag, numberTag;
    int helpContext; ///< The topic of the details that the numbers are for.
};

/// By RecordKind.
constexpr std::array<NumberSource, 3> kSources{{
    {"Assigned Equipment Numbers", "GETEITM", "ETI", "EID", "ENO", HelpEquipmentDetails},
    {"Assigned Group Numbers", "GETGITM", "ETI", "EID", "ENO", HelpGroupDetails},
    {"Assigned Room Numbers", "GETRITM", "RTI", "RID", "RNO", HelpRoomDetails},
}};
static_assert(kSources[KindEquipment].code == "GETEITM" && kSources[KindGroup].code == "GETGITM" &&
              kSources[KindRoom].code == "GETRITM");

} // namespace

frmNumbers::frmNumbers() : AssignedNumbersWindow("frmNumbers", "Assigned Numbers") {
    Column{faNumbers, Buttons{cmdOK}}.attachTo(this);
    faNumbers.setAccessibleName("Assigned numbers");
    setStartSize(fromTwips(3870, 3435)); // the window widens to its title
    setSizable(false);
    setTitleButtons(TitleButton::Close);
    setCancelButton(cmdOK);
    faNumbers.setHeadingVisible(false);
    faNumbers.onKey(Qt::CTRL | Qt::Key_C, [this] {
        if (faNumbers.hasCurrentRow())
            setClipboardText(faNumbers.currentText());
    });
}

void frmNumbers::RefreshList() {
    const NumberSource& source = kSources.at(kind);
    setWindowTitle(source.title);
    setHelpContext(*this, source.helpContext);
    gRequest.SetField(source.typeTag, typeId);
    if (!sendOrShowError(source.code, objectName()))
        return;
    faNumbers.clearRows();
    for (const Message& record : gRequest.Rows(source.idTag))
        faNumbers.addRow({record.text(source.numberTag)});
}
