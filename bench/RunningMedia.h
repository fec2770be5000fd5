#pragma once

#include "LargeLibrary.h"
#include "mainwindow/frmMain.h"

#include <QApplication>

/// All of Media inside a benchmark: on the large library, with fresh settings, and with `admin` logged in
/// at the Media Center. It paints off the screen unless QT_QPA_PLATFORM says otherwise.
class RunningMedia {
public:
    RunningMedia(int& argc, char** argv);
    ~RunningMedia();

    server::Store& db() { return m_library.db(); }
    frmMain& window() { return *m_window; }

private:
    QTemporaryDir m_settings;
    LargeLibrary m_library;
    std::optional<QApplication> m_application;
    std::optional<frmMain> m_window;
};

/// Lets a window finish what it has put off, and paints it whole.
void paint(QWidget& window);
