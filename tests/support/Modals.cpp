#include "support/Modals.h"

#include "platform/Appearance.h"
#include "platform/Application.h"
#include "platform/EventWatcher.h"
#include "support/Operator.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

#include <deque>

namespace {

/// After so many unexpected windows the program is taken to be asking for ever.
constexpr int kMostUnexpected = 50;

struct Step {
    QString awaited;
    std::function<bool(QWidget&)> matches;
    std::function<void(QWidget&)> operate;
    Where where;
};

std::deque<Step> s_script;
/// While a step runs: how many steps at the end of the script were there before it.
size_t s_laterSteps = 0;
int s_unexpected = 0;
bool s_watching = false;

void fail(const Where& where, const QString& why) {
    ADD_FAILURE_AT(where.file_name(), where.line()) << why.toStdString();
}

void await(Step step) {
    s_script.insert(s_script.end() - std::min(s_laterSteps, s_script.size()), std::move(step));
}

bool fits(const ExpectedText& expected, const QString& text) {
    return expected.isPart ? text.contains(expected.text) : text == expected.text;
}

QString describe(QWidget& window) {
    if (const auto* box = qobject_cast<QMessageBox*>(&window))
        return QString("the message \"%1\"").arg(box->text());
    if (window.objectName() == u"inputBox")
        return QString("the input box \"%1\"").arg(textOf(window, "lblPrompt"));
    return QString("%1 \"%2\"").arg(window.objectName(), window.windowTitle());
}

void failUnexpected(QWidget& window) {
    if (s_script.empty())
        ADD_FAILURE() << "Nothing was expected, but there came " << describe(window).toStdString();
    else
        fail(s_script.front().where,
             QString("Expected %1, but there came %2").arg(s_script.front().awaited, describe(window)));
    if (++s_unexpected > kMostUnexpected)
        qFatal("Unexpected windows keep coming up");
}

void run(const Step& step, const QPointer<QWidget>& window) {
    const QScopedValueRollback nested(s_laterSteps, s_script.size());
    try {
        step.operate(*window);
    } catch (const ProgramEnded&) {
        // The caller of the dialog learns of it.
    } catch (const std::exception& error) {
        fail(step.where, error.what());
    }
    if (window && window->isVisible())
        fail(step.where, describe(*window) + " was left open");
}

void answer(const QPointer<QWidget>& window) {
    if (!window->isVisible())
        return;
    if (s_script.empty() || !s_script.front().matches(*window)) {
        failUnexpected(*window);
    } else {
        const Step step = std::move(s_script.front());
        s_script.pop_front();
        run(step, window);
    }
    if (window)
        window->hide();
}

bool noticeModal(QObject& receiver, QEvent& event) {
    if (!s_watching || event.type() != QEvent::Show || !receiver.isWidgetType() || event.spontaneous())
        return false;
    auto* window = static_cast<QWidget*>(&receiver);
    if (window->isWindow() && (window->isModal() || qobject_cast<QMenu*>(window)))
        QTimer::singleShot(0, window, [window] { answer(window); });
    return false;
}

QAction* findItem(const QMenu& menu, const QString& item) {
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (action->objectName() == item || withoutMarks(action->text()) == withoutMarks(item))
            return action;
        if (QAction* inner = action->menu() ? findItem(*action->menu(), item) : nullptr)
            return inner;
    }
    return nullptr;
}

} // namespace

void expectMessage(const ExpectedText& text, Answer answer, Where where) {
    const auto matches = [text](QWidget& window) {
        const auto* box = qobject_cast<QMessageBox*>(&window);
        return box && fits(text, box->text());
    };
    const auto operate = [answer](QWidget& window) {
        constexpr std::array kButtons{QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                                      QMessageBox::No};
        QAbstractButton* button =
            static_cast<QMessageBox&>(window).button(kButtons.at(static_cast<size_t>(answer)));
        if (!button)
            throw std::runtime_error("The message box has no button for this answer");
        button->click();
    };
    await({QString("the message \"%1\"").arg(text.text), matches, operate, where});
}

void expectInput(const ExpectedText& prompt, const std::optional<QString>& answer, Where where) {
    const auto matches = [prompt](QWidget& window) {
        return window.objectName() == u"inputBox" && fits(prompt, textOf(window, "lblPrompt"));
    };
    const auto operate = [answer](QWidget& window) {
        if (answer)
            type(find(window, "txtAnswer"), *answer);
        press(window, answer ? Qt::Key_Return : Qt::Key_Escape);
    };
    await({QString("the input box \"%1\"").arg(prompt.text), matches, operate, where});
}

void expectPopup(const QString& item, Where where) {
    const auto operate = [item](QWidget& window) {
        QAction* action = item.isEmpty() ? nullptr : findItem(static_cast<QMenu&>(window), item);
        window.hide();
        if (action)
            action->trigger();
        else if (!item.isEmpty())
            throw std::runtime_error("The menu does not offer " + item.toStdString());
    };
    await({"a popup menu", [](QWidget& window) { return window.inherits("QMenu"); }, operate, where});
}

void expectDialog(const QString& name, std::function<void(QWidget&)> operate, Where where) {
    const auto matches = [name](QWidget& window) {
        return window.objectName() == name || (name.isEmpty() && !window.inherits("QMessageBox"));
    };
    await({name.isEmpty() ? "a dialog" : name, matches, std::move(operate), where});
}

void verifyModals() {
    for (const Step& step : std::exchange(s_script, {}))
        fail(step.where, QString("Expected %1, which never came").arg(step.awaited));
}

bool awaitModals(int withinMs) {
    return QTest::qWaitFor([] { return s_script.empty(); }, withinMs);
}

void leaveModalsAlone() {
    s_watching = false;
}

void watchModals() {
    [[maybe_unused]] static const auto* watcher = new EventWatcher(*qApp, qApp, noticeModal);
    s_script.clear();
    s_unexpected = 0;
    s_watching = true;
}
