#pragma once

#include "gui/widgets/FileDialog.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A user's home for one test: a copy of a reference folder as its "Data",
// a window-state file of its own, and the main window started on them the
// way the program starts it. Message boxes and file dialogs answer from
// what the test queues.
class WindowFixture
{
public:
    explicit WindowFixture(const QString &dataFolder)
        : settings(home.filePath(QStringLiteral("Ralvex3.ini")))
    {
        MessageBox::SetTestMode(true);
        FileDialog::SetTestMode(true);
        QDir source(dataFolder);
        QDir(home.path()).mkpath(QStringLiteral("Data"));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), Path(QStringLiteral("Data/") + name));
    }

    ~WindowFixture()
    {
        if (main)
            main->Document().New(); // no closing question
    }

    QString Path(const QString &name) const { return home.filePath(name); }

    // True when the window is up and shown. A settings file that is refused
    // is reported by the window, as at the program's start.
    bool Start()
    {
        (void)settings.Load();
        main = TMain::Start(settings, QStringLiteral(RALVEX_HELP_DIR), home.path());
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }

    template <typename T>
    T *Find(const char *name) const
    {
        T *widget = main->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QTemporaryDir home;
    Settings settings;
    std::unique_ptr<TMain> main;
};
