#include "platform/Help.h"

#include "platform/Forms.h"
#include "platform/HelpBook.h"
#include "platform/Paths.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QRegularExpression>
#include <QTextBrowser>

namespace {

struct Help : testing::Test {
    Help() {
        writeFile(testPath("help/Media/index.md"), "---\nchapter: Start\n---\n# Welcome\n");
        writeFile(testPath("help/Media/rooms.md"),
                  "---\nchapter: Inventory\ncontexts: 146, 101\n---\n# Rooms\n\nOne\n\n---\n\nTwo\n");
        writeFile(testPath("help/common/login.md"), "---\nchapter: Start\n---\n# Logging in\n");
        writeFile(testPath("help/Tolvane/policy.md"),
                  "---\nchapter: Policies\ncontexts: 74\n---\n# Policy\n");
        setHelpFile(testPath("Media.chm"));
    }
    ~Help() override { setHelpFile({}); }

    static QWidget& viewer() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "HelpViewer" && window->isVisible())
                return *window;
        }
        throw std::runtime_error("The help is not open");
    }
    static QTextBrowser& page() { return find<QTextBrowser>(viewer(), "txtTopic"); }
};

TEST_F(Help, TheContentsComeFromTheProgramsOwnFilesAndTheSharedOnes) {
    showHelpContents();
    QStringList contents;
    for (QTreeWidgetItemIterator entry(&find<QTreeWidget>(viewer(), "tvwContents")); *entry; ++entry)
        contents << (*entry)->text(0);
    EXPECT_EQ(contents, (QStringList{"Start", "Welcome", "Logging in", "Inventory", "Rooms"}));
    EXPECT_TRUE(Form::loaded().isEmpty());
}

TEST_F(Help, ContextNumbersAndLinksOpenTheirTopics) {
    showHelpTopic(101);
    EXPECT_EQ(page().toPlainText().simplified(), "Rooms One Two");
    emit page().anchorClicked(QUrl("login.md"));
    EXPECT_EQ(page().toPlainText(), "Logging in");
    showHelpTopic(74);
    EXPECT_EQ(page().toPlainText(), "Welcome");
}

TEST_F(Help, F1InADialogOpensHelpThatTheDialogDoesNotBlock) {
    showHelpContents();
    Dialog dialog("frmRoom");
    Column{"Name:", new TextEdit}.attachTo(dialog);
    setHelpContext(dialog, 146);
    expectDialog("frmRoom", [&](QWidget&) {
        press(dialog, Qt::Key_F1);
        EXPECT_TRUE(page().toPlainText().startsWith("Rooms"));
        EXPECT_EQ(viewer().parentWidget(), &dialog);
        dialog.unload();
    });
    dialog.showModal();
}

TEST(BundledHelp, TopicsAreCompleteTheirLinksLeadSomewhereAndNoContextIsTakenTwice) {
    const QRegularExpression link(R"(\]\(([^)]+)\))");
    for (const char* helpFile : {"Media.chm", "Tolvane.chm"}) {
        const HelpBook book(programPath(helpFile));
        EXPECT_EQ(book.indexOfFile("index.md"), 0) << helpFile;
        for (int index = 0; const HelpTopic& topic : book.topics()) {
            SCOPED_TRACE(helpFile + (": " + topic.fileName.toStdString()));
            EXPECT_FALSE(topic.title.isEmpty() || topic.chapter.isEmpty());
            for (const int context : topic.contexts)
                EXPECT_EQ(book.indexOfContext(context), index) << context;
            for (const QRegularExpressionMatch& match : link.globalMatch(topic.markdown))
                EXPECT_GE(book.indexOfFile(match.captured(1)), 0) << qPrintable(match.captured(1));
            ++index;
        }
    }
}

} // namespace
