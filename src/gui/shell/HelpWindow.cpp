/*
 * Shows a local help file in a text browser that fills a top-level window, scrolled to one topic
 * given as the URL fragment; links to outside pages open in the system browser.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent)
    : QDialog(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ральвекс 3 - Справка"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 560);
}

bool HelpWindow::Open(const QString &helpFile, const QString &topic)
{
    // A missing file returns false before the browser changes, so any page already shown stays.
    if (!QFileInfo::exists(helpFile))
        return false;
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    // For the topic "rules" the URL ends in "#rules", and the browser scrolls to that anchor.
    url.setFragment(topic);
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}
