#include "platform/Help.h"

#include "platform/Application.h"
#include "platform/HelpBook.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

constexpr QSize kViewerSize(880, 580);
constexpr int kContentsWidth = 260;
constexpr int kPageMargin = 16;
constexpr int kSpaceAboveHeading = 16;

/// The table of contents beside the present topic. It is no `Form`, so it never stands in the way of a
/// log-off or of ending the program.
class HelpViewer : public QDialog {
public:
    HelpViewer(const QString& helpFile, QWidget* parent) : QDialog(parent), m_book(helpFile) {
        setObjectName("HelpViewer");
        setWindowTitle(applicationTitle() + " Help");
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(kViewerSize);

        m_contents->setObjectName("tvwContents");
        m_contents->setHeaderHidden(true);
        m_page->setObjectName("txtTopic");
        m_page->setOpenLinks(false);
        m_page->setPlaceholderText("The help topics are not installed.");
        m_page->document()->setDocumentMargin(kPageMargin);

        auto* panes = new QSplitter;
        panes->addWidget(m_contents);
        panes->addWidget(m_page);
        panes->setStretchFactor(1, 1);
        panes->setSizes({kContentsWidth, kViewerSize.width() - kContentsWidth});
        (new QHBoxLayout(this))->addWidget(panes);

        fillContents();
        connect(m_contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* entry) {
            if (const qsizetype index = m_entries.indexOf(entry); index >= 0)
                display(m_book.topics()[index]);
        });
        connect(m_page, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& link) { turnTo(m_book.indexOfFile(link.fileName())); });
    }

    void showContext(int context) {
        turnTo(m_book.indexOfContext(context));
        show();
        raise();
        activateWindow();
    }

private:
    void fillContents() {
        QTreeWidgetItem* chapter = nullptr;
        for (const HelpTopic& topic : m_book.topics()) {
            if (!chapter || chapter->text(0) != topic.chapter) {
                chapter = new QTreeWidgetItem(m_contents, {topic.chapter});
                QFont bold = font();
                bold.setBold(true);
                chapter->setFont(0, bold);
            }
            m_entries << new QTreeWidgetItem(chapter, {topic.title});
        }
        m_contents->expandAll();
    }

    void turnTo(int index) {
        if (QTreeWidgetItem* entry = m_entries.value(index))
            m_contents->setCurrentItem(entry);
    }

    void display(const HelpTopic& topic) {
        m_page->setMarkdown(topic.markdown);
        // Markdown's headings come without any room above them.
        for (QTextBlock block = m_page->document()->begin().next(); block.isValid(); block = block.next()) {
            if (QTextBlockFormat format = block.blockFormat(); format.headingLevel() > 0) {
                format.setTopMargin(kSpaceAboveHeading);
                QTextCursor(block).setBlockFormat(format);
            }
        }
    }

    HelpBook m_book;
    QList<QTreeWidgetItem*> m_entries; ///< One for each topic of the book.
    QTreeWidget* m_contents = new QTreeWidget;
    QTextBrowser* m_page = new QTextBrowser;
};

QString helpFile;
QPointer<HelpViewer> viewer;

} // namespace

void setHelpFile(const QString& path) {
    helpFile = path;
    delete viewer;
}

void showHelpContents() {
    showHelpTopic(0);
}

void showHelpTopic(int context) {
    // While a dialog is modal, only a window of its own takes input.
    QWidget* owner = QApplication::activeModalWidget();
    if (viewer && (viewer->parentWidget() != owner || viewer->isHidden()))
        delete viewer;
    if (!viewer)
        viewer = new HelpViewer(helpFile, owner);
    viewer->showContext(context);
}
