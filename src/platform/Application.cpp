#include "platform/Application.h"

#include "platform/InputRouter.h"
#include "platform/Settings.h"
#include "platform/Style.h"

#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QString s_title;
bool s_keepsProcess = false;
bool s_ended = false;
QList<std::function<void()>> s_beforeEnd;

void chooseFont() {
    // Where no desktop has chosen a font, the toolkit's own choice is too wide for a full form.
    if (QFontInfo(QApplication::font()).family().startsWith("DejaVu"))
        QApplication::setFont(QFont("Liberation Sans", 10));
}

void chooseIcons() {
    const QString fallback = "breeze";
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setFallbackThemeName(fallback);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(fallback);
}

void closeModalWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isModal() || window->windowType() == Qt::Popup)
            window->hide();
}

} // namespace

void setUpApplication(const QString& name, const QString& title) {
    QApplication::setApplicationName(name);
    s_title = title;

    static bool isSetUp = false;
    if (std::exchange(isSetUp, true))
        return;
    QApplication::setQuitOnLastWindowClosed(false);
    installStyle();
    chooseFont();
    chooseIcons();
    QApplication::setWindowIcon(QIcon::fromTheme("office-calendar"));
    installInputRouter();
}

QString applicationTitle() {
    return s_title;
}

void drawShownWindows() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void endProgram(int exitCode) {
    Settings::flush();

    if (s_keepsProcess) {
        s_ended = true;
        closeModalWindows();
        throw ProgramEnded();
    }
    while (!s_beforeEnd.isEmpty())
        s_beforeEnd.takeLast()();
    // Destructors of statics must not run under the windows that are still open.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void beforeProgramEnds(std::function<void()> work) {
    s_beforeEnd.append(std::move(work));
}

void keepProcessAtProgramEnd() {
    s_keepsProcess = true;
    s_ended = false;
}

bool programHasEnded() {
    return s_ended;
}
