#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "core/settings/FileFolders.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/StatusNote.h"
#include "gui/reports/ReportPreviewDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Where the open and save dialogs start: in the folder last used for each
// kind of file, kept in "Ralvex3.ini", with the order's name suggested; and
// the status bar saying where an output went.
class TestFileFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void goneAndUnstorableFoldersAreNotUsed();
    void eachKindKeepsItsFolder_data();
    void eachKindKeepsItsFolder();

private:
    void OpenOrder(const QString &path);
    // Runs the command that saves a file of the kind, the dialog answered
    // with the path (empty: cancelled); where the dialog started.
    QString Save(const QString &kind, const QString &path);
    QString Path(const QString &name) const { return m_window->Path(name); }

    std::unique_ptr<WindowFixture> m_window;
};

void TestFileFolders::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestFileFolders::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    QVERIFY(m_window->Start());
    for (const char *folder : {"Заказы", "csv", "box", "pdf"})
        QVERIFY(QDir(m_window->home.path()).mkpath(QString::fromUtf8(folder)));
    QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), Path(QStringLiteral("Заказы/Кухня.zk3"))));
}

void TestFileFolders::cleanup()
{
    m_window.reset();
}

void TestFileFolders::OpenOrder(const QString &path)
{
    FileDialog::QueueAnswer(path);
    m_window->main->Menu()->Action(QStringLiteral("N2"))->trigger();
    QCOMPARE(m_window->main->OrderFileName(), path);
}

QString TestFileFolders::Save(const QString &kind, const QString &path)
{
    TMain *main = m_window->main.get();
    FileDialog::QueueAnswer(path);
    if (kind == u"csv") {
        main->Menu()->Action(QStringLiteral("NCsv"))->trigger();
    } else if (kind == u"box") {
        main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTest::mouseClick(m_window->Find<QWidget>("BufferSave"), Qt::LeftButton);
    } else {
        // The statistics in the preview, saved as PDF from there once it shows.
        const WhenShown user(ReportPreviewDialog::staticMetaObject, [](QWidget *preview) {
            preview->findChild<QAction *>(QStringLiteral("SavePdf"))->trigger();
            qobject_cast<QDialog *>(preview)->reject();
        });
        main->Menu()->Action(QStringLiteral("N19"))->trigger();
    }
    return FileDialog::StartPaths().value(FileDialog::StartPaths().size() - 1);
}

void TestFileFolders::goneAndUnstorableFoldersAreNotUsed()
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Ralvex3.ini")));
    FileFolders folders(settings, QStringLiteral("/fallback"));
    const QString order = dir.filePath(QStringLiteral("Кухня.2024.zk3"));
    QCOMPARE(FileFolders::SuggestedName(order, QStringLiteral(".pdf")), QStringLiteral("Кухня.2024.pdf"));
    QCOMPARE(FileFolders::SuggestedName(QString(), QStringLiteral(".pdf")), QString());
    QCOMPARE(folders.Folder(FileKind::Pdf), QStringLiteral("/fallback"));
    QCOMPARE(folders.Folder(FileKind::Pdf, order), dir.path());

    // A memory stick taken out: its folder is no longer where to start.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("флешка")));
    folders.Remember(FileKind::Pdf, dir.filePath(QStringLiteral("флешка/отчет.pdf")));
    QCOMPARE(folders.StartPath(FileKind::Pdf, QStringLiteral("Кухня.pdf")),
             dir.filePath(QStringLiteral("флешка/Кухня.pdf")));
    QVERIFY(QDir(dir.filePath(QStringLiteral("флешка"))).removeRecursively());
    QCOMPARE(folders.Folder(FileKind::Pdf), QStringLiteral("/fallback"));

    // A name the settings file cannot hold would come back as another.
    const QString foreign = dir.filePath(QStringLiteral("報告"));
    QVERIFY(QDir().mkpath(foreign));
    folders.Remember(FileKind::Csv, foreign + QStringLiteral("/a.csv"));
    QCOMPARE(folders.Folder(FileKind::Csv), QStringLiteral("/fallback"));
}

void TestFileFolders::eachKindKeepsItsFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("note");
    // A buffer once saved suggests its own file's name again.
    QTest::addColumn<QString>("suggestedAgain");
    QTest::newRow("CSV") << QStringLiteral("csv") << QStringLiteral("Раскрой выгружен в CSV: ")
                         << QStringLiteral("Кухня.csv");
    QTest::newRow("box file") << QStringLiteral("box") << QStringLiteral("Буфер коробов сохранен: ")
                              << QStringLiteral("выгрузка.box");
    QTest::newRow("PDF") << QStringLiteral("pdf") << QStringLiteral("Отчет «Статистика по материалам» сохранен в PDF: ")
                         << QStringLiteral("Кухня.pdf");
}

void TestFileFolders::eachKindKeepsItsFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, note);
    QFETCH(QString, suggestedAgain);
    const QString order = Path(QStringLiteral("Заказы/Кухня.zk3"));
    OpenOrder(order);
    const QString extension = u'.' + kind;

    // Before any folder of the kind was used, the dialog starts beside the
    // order, with the order's name.
    QCOMPARE(Save(kind, Path(kind + QStringLiteral("/выгрузка") + extension)),
             Path(QStringLiteral("Заказы/Кухня") + extension));
    const QString written = Path(kind + QStringLiteral("/выгрузка") + extension);
    QVERIFY(QFile::exists(written));
    QCOMPARE(m_window->Find<StatusNote>("OutputNote")->Note().section(QStringLiteral(" — "), 1),
             note + QDir::toNativeSeparators(written));

    QCOMPARE(Save(kind, QString()), Path(kind + u'/' + suggestedAgain));

    // The folder is kept in "Ralvex3.ini" for the next start; the orders
    // keep theirs.
    m_window->main->close();
    m_window->main.reset();
    QVERIFY(m_window->Start());
    FileDialog::QueueAnswer(order);
    m_window->main->Menu()->Action(QStringLiteral("N2"))->trigger();
    QCOMPARE(FileDialog::StartPaths().last(), Path(QStringLiteral("Заказы")));
    QCOMPARE(Save(kind, QString()), Path(kind + QStringLiteral("/Кухня") + extension));
}

QTEST_MAIN(TestFileFolders)
#include "tst_filefolders.moc"
