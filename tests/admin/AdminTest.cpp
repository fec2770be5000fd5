#include "admin/AdminTest.h"

#include "admin/shell/Main.h"
#include "admin/shell/TypeListWindow.h"
#include "clientlib/ServerRequest.h"
#include "support/HelpWatch.h"
#include "support/media/SystemError.h"

namespace admin {

AdminTest::AdminTest() {
    requireHelpTopicsIn("Tolvane.chm");
    connectTo(library.path());
}

AdminTest::~AdminTest() {
    Form::deleteCreated();
    gRequest.setTransport(nullptr);
}

void AdminTest::connectTo(const QString& libraryFile) {
    m_server = std::make_unique<server::EmbeddedTransport>(libraryFile, [](const QString&) {});
    script = std::make_shared<ScriptedTransport>(m_server.get());
    gRequest.setTransport(script);
}

void AdminTest::expectSignOn(const QString& operatorId) {
    expectDialog("frmLogin", [operatorId](QWidget& login) {
        type(find(login, "txtLogin"), operatorId);
        type(find(login, "txtPassword"), kSamplePassword);
        click(login, "cmdOK");
    });
}

frmMain& AdminTest::start(const QString& operatorId) {
    expectSignOn(operatorId);
    frmMain* window = Main({"/NOCHECK"});
    if (!window)
        throw std::runtime_error("The program did not start");
    showWindow(*window);
    return *window;
}

void pickRow(Grid& grid, const QString& text) {
    clickRow(grid, grid.findRow(0, text));
}

void openRow(Grid& grid, const QString& text) {
    doubleClickRow(grid, grid.findRow(0, text));
}

QString spelled(const Message& request) {
    QStringList fields;
    for (const Field& field : request.fields())
        fields << QString::fromStdString(field.tag) + u'=' + field.value;
    return fields.join(u' ');
}

void AdminTest::addCinemaWhoseAnswerIsLost(TypeListWindow& types) {
    click(types.cmdNew);
    type(types.txtTypeDescription, "Cinema");
    type(types.txtTypeCode, "CIN");
    script->loseAnswerOnce("AddMSRmTyp");
    expectMessage(mayHaveBeenDone("the new entry"));
    click(types.cmdSave);
}

} // namespace admin
