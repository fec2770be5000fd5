#include "core/frmError.h"

#include "core/WaitState.h"

#include <QStyle>

frmError::frmError(const SystemError& error) : Dialog("frmError", "System Error") {
    lblIcon.setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(fromTwips(480, 480)));
    lblErrorMessage.setAlignment(Qt::AlignCenter);
    lblErrorMessage.setMinimumSize(fromTwips(3000, 735));
    lblErrorMessage.setText(error.message);
    lblReturnCode.setText(error.returnCode);
    lblModule.setText(error.module);
    lblForm.setText(error.form);
    lblTags.setText(error.missingTags);
    lblProblem.setText(error.problem);
    lblProblem.setVisible(!error.problem.isEmpty());

    const auto caption = [](const char* text) { return Align(Qt::AlignRight, text); };
    Column{
        Row{Align(Qt::AlignTop, lblIcon), Grow(lblErrorMessage),
            ButtonColumn{cmdOKCompress, cmdDetailsExpand, cmdDetailsCompress}},
        Group(fraDetails, Cells{{caption("Return Code:"), Grow(lblReturnCode)},
                                {caption("Module:"), lblModule},
                                {caption("Form:"), lblForm},
                                {caption("Missing Tags:"), lblTags},
                                {Span(2, lblProblem)}}),
    }
        .attachTo(this);

    setHelpContext(*this, kRefusalsHelp);
    setDefaultButton(cmdOKCompress);
    setCancelButton(cmdOKCompress);
    cmdDetailsExpand.onClick([this] {
        showDetails(true);
        cmdDetailsCompress.setFocus();
    });
    cmdDetailsCompress.onClick([this] {
        showDetails(false);
        cmdDetailsExpand.setFocus();
    });
}

void frmError::loadEvent() {
    showDetails(false);
    centerOn(nullptr);
    EndWaitAll();
}

void frmError::showDetails(bool shown) {
    showAll(shown, fraDetails, cmdDetailsCompress);
    cmdDetailsExpand.setVisible(!shown);
}
