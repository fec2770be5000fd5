#pragma once

#include <QString>

#include <memory>

class Form;
class SessionContext;

/// The small window that shows while a program connects. It closes at the latest when it ends.
class ConnectWindow {
public:
    ConnectWindow();
    ~ConnectWindow();
    Q_DISABLE_COPY_MOVE(ConnectWindow)

    void Show(const SessionContext& session);
    /// Says where the program connects: `where` is the server's address, empty for this computer's library.
    void connectingTo(const QString& where);
    void Close();

    /// Tells the operator why the library cannot be opened, and waits until that is read.
    void showFailure(const QString& reason);

private:
    void showLine(const QString& line);

    QString m_title;
    std::unique_ptr<Form> m_window;
};
