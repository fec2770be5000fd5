#include "core/MainWindowServices.h"

#include "core/View.h"

namespace {

MainWindowServices* theMainWindow = nullptr;

} // namespace

MainWindowServices::MainWindowServices() {
    theMainWindow = this;
}

MainWindowServices::~MainWindowServices() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

MainWindowServices& mainWindow() {
    if (!theMainWindow)
        qFatal("There is no main window.");
    return *theMainWindow;
}

QString progressText(int done, int total) {
    return QString::number(done) + " of " + QString::number(total) + " record(s) processed";
}

void RefreshDayView() {
    for (const ViewNumber number : {ViewDay, ViewMonth, ViewYear})
        if (View* view = mainWindow().loadedView(number))
            view->refresh();
}
