#pragma once

#include <QDateTime>
#include <QString>

class Settings;

/// What a program says about itself.
struct ProgramInfo {
    QString name;  ///< "Media"
    QString title; ///< "Quorvel Media Scheduling"
};

/// The running program, the operator who is signed on, and how this workstation is set up.
class SessionContext {
public:
    void Initialize(const ProgramInfo& program, const QString& commandLine);
    bool isInitialized() const { return !m_program.name.isEmpty(); }
    QString title() const { return m_program.title; }
    QString commandLine() const { return m_commandLine; }

    /// Empty until someone has signed on.
    QString OperatorId() const { return m_operatorId; }
    QDateTime signedOnAt() const { return m_signedOnAt; }
    /// Notes that the server has accepted the operator.
    void signOn(const QString& operatorId);

    // Each of these is a per-user setting of the same name, in section "Client" of "Quorvel".
    bool PasswordChangeHidden() const;
    bool ShowExtraStatusPanel() const;
    QString SupportMenuCaption() const;
    /// The font for titles in other scripts; empty keeps the usual one.
    QString DisplayFontName() const;

    /// That section.
    static Settings settings();

private:
    ProgramInfo m_program;
    QString m_commandLine;
    QString m_operatorId;
    QDateTime m_signedOnAt;
};

inline SessionContext gSession;
