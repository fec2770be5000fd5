#pragma once

#include "platform/Forms.h"

/// The help topic on errors and refusals.
constexpr int kRefusalsHelp = 1091;

/// What the system error window says.
struct SystemError {
    QString message;
    QString returnCode;
    QString module; ///< The transaction code.
    QString form;
    QString missingTags;
    /// What failed on the way to the library server, in words for the operator; empty where it answered.
    QString problem;
};

/// "System Error": a failure of the library itself, with the details that support asks for.
class frmError : public Dialog {
public:
    explicit frmError(const SystemError& error);

private:
    void loadEvent() override;
    void showDetails(bool shown);

    Label& lblIcon = control("lblIcon");
    Paragraph& lblErrorMessage = control("lblErrorMessage");
    Button& cmdOKCompress = control("cmdOKCompress", "&OK");
    Button& cmdDetailsExpand = control("cmdDetailsExpand", "&Details  >>");
    Button& cmdDetailsCompress = control("cmdDetailsCompress", "<<  &Details");
    Frame& fraDetails = control("fraDetails");
    Label& lblReturnCode = control("lblReturnCode");
    Label& lblModule = control("lblModule");
    Label& lblForm = control("lblForm");
    Label& lblTags = control("lblTags");
    Paragraph& lblProblem = control("lblProblem");
};
