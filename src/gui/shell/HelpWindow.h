#pragma once

#include <QDialog>

class QTextBrowser;

// The help page, opened at one of its topics.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // False when the help file is missing.
    bool Open(const QString &helpFile, const QString &topic);

private:
    QTextBrowser *m_browser;
};
