#include "platform/Boxes.h"

#include "platform/Application.h"
#include "platform/Buttons.h"
#include "platform/Form.h"
#include "platform/InputRouter.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/ScanKeeper.h"
#include "platform/TextEdit.h"
#include "platform/WaitGate.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace {

using StandardButton = QMessageBox::StandardButton;

/// A box narrower than this cuts its title.
constexpr int kLeastTextWidth = 260;

// Each in the order of its enumeration.
constexpr std::array kIcons{QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                            QMessageBox::Warning, QMessageBox::Critical};
constexpr std::array kAnswers{QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No};

/// The first is the default, and the last is what Esc answers.
QList<Answer> answersOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok: break;
    case BoxButtons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case BoxButtons::YesNo: return {Answer::Yes, Answer::No};
    case BoxButtons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {Answer::Ok};
}

StandardButton buttonOf(Answer answer) {
    return kAnswers.at(static_cast<size_t>(answer));
}

/// A box whose answers are Yes and No takes one of the two: it has no close box, and Esc does nothing.
/// Any other box closes with its last answer.
class MessageBox : public QMessageBox {
public:
    MessageBox(const QList<Answer>& answers, QWidget* owner)
        : QMessageBox(owner), m_closes(answers != QList{Answer::Yes, Answer::No}) {
        setWindowFlags(withTitleButtons(windowFlags(), Qt::Dialog,
                                        m_closes ? TitleButtons(TitleButton::Close) : TitleButtons()));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (m_closes || !event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (m_closes)
            QMessageBox::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool m_closes;
};

class InputBox : public Dialog {
public:
    InputBox(const QString& prompt, const QString& title) : Dialog("inputBox", title) {
        lblPrompt.setText(prompt);
        txtAnswer.setAccessibleName(prompt);
        txtAnswer.setMinimumWidth(340);
        Column{lblPrompt, txtAnswer, Buttons{cmdOK, cmdCancel}}.attachTo(this);
        cmdOK.onClick(this, &Form::accept);
        setDefaultButton(cmdOK);
        setCancelButton(cmdCancel);
    }

    Paragraph& lblPrompt = control("lblPrompt");
    TextEdit& txtAnswer = control("txtAnswer");
    Button& cmdOK = control("cmdOK", "OK");
    Button& cmdCancel = control("cmdCancel", "Cancel");
};

} // namespace

Answer messageBox(const QString& text, const BoxOptions& options) {
    if (programHasEnded())
        throw ProgramEnded();
    const QList<Answer> answers = answersOf(options.buttons);
    QWidget* owner = workingWindow();

    MessageBox box(answers, owner);
    box.setIcon(kIcons.at(static_cast<size_t>(options.icon)));
    box.setWindowTitle(options.title.isEmpty() ? applicationTitle() : options.title);
    box.setObjectName("messageBox");
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // A minimum takes the place of the text's own width, so only a short text gets one.
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (label && label->sizeHint().width() < kLeastTextWidth)
        label->setMinimumWidth(kLeastTextWidth);
    for (const Answer answer : answers)
        box.addButton(buttonOf(answer))->setIcon({});
    box.setDefaultButton(buttonOf(options.defaultAnswer.value_or(answers.first())));
    box.setEscapeButton(buttonOf(answers.last()));

    const ModalScope modal;
    // A scan never answers a question, wherever the focus was.
    const ScanKeeper scans(
        owner, box, answers.size() > 1 ? ScanKeeper::Watch::Always : ScanKeeper::Watch::OverLookUpField,
        answers.contains(Answer::Yes) ? "YN" : "");
    box.show();
    scans.awaitKeyboard();
    if (box.isVisible())
        box.exec();
    if (programHasEnded())
        throw ProgramEnded();
    if (owner && owner->isVisible())
        owner->activateWindow();

    for (const Answer answer : answers)
        if (box.clickedButton() == box.button(buttonOf(answer)))
            return answer;
    return answers.last();
}

void showInformation(const QString& text, const QString& title) {
    messageBox(text, {.icon = BoxIcon::Information, .title = title});
}

void showWarning(const QString& text, const QString& title) {
    messageBox(text, {.icon = BoxIcon::Warning, .title = title});
}

void showCritical(const QString& text, const QString& title) {
    messageBox(text, {.icon = BoxIcon::Critical, .title = title});
}

bool askYesNo(const QString& text, BoxIcon icon, const QString& title) {
    return messageBox(text, {.icon = icon, .buttons = BoxButtons::YesNo, .title = title}) == Answer::Yes;
}

bool askOkCancel(const QString& text, BoxIcon icon, const QString& title) {
    return messageBox(text, {.icon = icon, .buttons = BoxButtons::OkCancel, .title = title}) == Answer::Ok;
}

QString inputBox(const QString& prompt, const QString& title, const QString& text) {
    InputBox box(prompt, title);
    box.txtAnswer.setText(text);
    return box.showModal() ? box.txtAnswer.text() : QString();
}
