#include "support/HelpWatch.h"

#include "platform/Control.h"
#include "platform/EventWatcher.h"
#include "platform/HelpBook.h"
#include "platform/Paths.h"
#include "support/TestRun.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

QPointer<EventWatcher> s_watcher;

const bool s_registered = beforeEachTest([] { delete s_watcher; });

} // namespace

void requireHelpTopicsIn(const QString& helpFile) {
    const auto check = [helpFile, book = HelpBook(programPath(helpFile))](QObject& object, QEvent& event) {
        const int context = event.type() == QEvent::DynamicPropertyChange ? helpContextOf(&object) : 0;
        if (context != 0 && !book.topics().value(book.indexOfContext(context)).contexts.contains(context))
            ADD_FAILURE() << qPrintable(helpFile) << " has no topic for the context " << context << " of "
                          << qPrintable(object.objectName());
        return false;
    };
    delete s_watcher;
    s_watcher = new EventWatcher(*qApp, qApp, check);
}
