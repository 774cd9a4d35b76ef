#include "WindowFixture.h"
#include "gui/shell/MainMenu.h"
#include "core/document/OrderDocument.h"
#include "core/document/RecoveryCopy.h"
#include "core/document/RecoveryKeeper.h"
#include "core/model/OrderEdit.h"
#include "core/base/DurableSave.h"
#include "core/model/OrderFile.h"
#include "core/base/SaveLeftovers.h"
#include "core/base/TextFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <memory>

// The copy of an order with unsaved changes that a crash leaves behind, and
// the start that offers it back.
class TestRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void copyFollowsUnsavedChanges();
    void twoProgramsKeepTheirOwnCopies();
    void startOffersWhatACrashLeft_data();
    void startOffersWhatACrashLeft();
    void staleCopyNeverReplacesTheOrder();
    void killedProgramIsRecoveredAtTheNextStart();
    void leftoverOfAnInterruptedSaveGoesAtTheNextSave();
    void copyKeepsAnyName_data();
    void copyKeepsAnyName();

private:
    QString Fixture(const QString &name) const { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }
    // A step of the order: one more panel, like the first of the order file.
    static std::unique_ptr<OrderEdit> AddPanel(OrderDocument &document);
    // A program that ended without closing its order: its copy is left.
    void LeaveCopy(const QString &fileName);
    QByteArray Bytes(const QString &path) const;

    std::unique_ptr<WindowFixture> m_window;
    QString m_folder;
};

void TestRecovery::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestRecovery::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    m_folder = m_window->Path(QStringLiteral("Recovery"));
    QVERIFY(m_window->Start());
}

void TestRecovery::cleanup()
{
    m_window.reset();
}

QByteArray TestRecovery::Bytes(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<OrderEdit> TestRecovery::AddPanel(OrderDocument &document)
{
    TMyPanel panel = document.Order().Count() > 0 ? document.Order().Item(0) : TMyPanel();
    panel.Name = QStringLiteral("Полка %1").arg(document.Order().Count() + 1);
    auto edit = std::make_unique<OrderEdit>();
    edit->Append(panel);
    document.Apply(*edit);
    return edit;
}

void TestRecovery::LeaveCopy(const QString &fileName)
{
    OrderDocument &document = m_window->main->Document();
    QVERIFY(document.Open(Fixture(QStringLiteral("order.zk3"))).IsOk());
    document.SetFileName(fileName);
    AddPanel(document);
    {
        RecoveryCopy gone(m_folder);
        QVERIFY(gone.Start());
        RecoveryKeeper keeper(document, gone);
        QVERIFY(keeper.WriteNow());
        // Gone without Finish, as in a crash: the copy stays.
    }
    document.New();
}

void TestRecovery::copyFollowsUnsavedChanges()
{
    OrderDocument &document = m_window->main->Document();
    const QString order = m_window->Path(QStringLiteral("Кухня.zk3"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), order));
    QFile::setPermissions(order, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(document.Open(order).IsOk());
    RecoveryCopy copy(m_folder);
    QVERIFY(copy.Start());
    RecoveryKeeper keeper(document, copy);
    keeper.SetDelays(0, RecoveryKeeper::kPeriodMs);
    QSignalSpy written(&keeper, &RecoveryKeeper::written);
    QVERIFY(!QFile::exists(copy.CopyPath()));

    const auto edit = AddPanel(document);
    QVERIFY(written.wait());
    QByteArray expected;
    QVERIFY(OrderFile::Bytes(document.Order(), &expected));
    QCOMPARE(Bytes(copy.CopyPath()), expected);
    QVERIFY(QFileInfo(copy.CopyPath()).absolutePath() != QFileInfo(order).absolutePath());

    // Undone back to the file's state: nothing unsaved, no copy.
    document.Revert(*edit);
    QVERIFY(document.IsSaved());
    QVERIFY(!QFile::exists(copy.CopyPath()));

    AddPanel(document);
    QVERIFY(written.wait());
    QVERIFY(QFile::exists(copy.CopyPath()));
    QVERIFY(document.Save(order));
    QVERIFY(!QFile::exists(copy.CopyPath()));

    AddPanel(document);
    QVERIFY(written.wait());
    keeper.Finish();
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
}

// Two windows with unsaved orders each keep a copy of their own, and
// neither's copy is offered while it runs.
void TestRecovery::twoProgramsKeepTheirOwnCopies()
{
    OrderDocument first;
    OrderDocument second;
    QVERIFY(first.LoadDirectories(m_window->Path(QStringLiteral("Data"))).IsOk());
    QVERIFY(second.LoadDirectories(m_window->Path(QStringLiteral("Data"))).IsOk());
    QVERIFY(first.Open(Fixture(QStringLiteral("order.zk3"))).IsOk());
    auto firstCopy = std::make_unique<RecoveryCopy>(m_folder);
    RecoveryCopy secondCopy(m_folder);
    QVERIFY(firstCopy->Start());
    QVERIFY(secondCopy.Start());
    QVERIFY(firstCopy->CopyPath() != secondCopy.CopyPath());
    {
        RecoveryKeeper firstKeeper(first, *firstCopy);
        RecoveryKeeper secondKeeper(second, secondCopy);
        AddPanel(first);
        AddPanel(second);
        QVERIFY(firstKeeper.WriteNow());
        QVERIFY(secondKeeper.WriteNow());
    }
    for (const auto &[document, copy] : {std::pair{&first, firstCopy.get()}, std::pair{&second, &secondCopy}}) {
        QByteArray expected;
        QVERIFY(OrderFile::Bytes(document->Order(), &expected));
        QCOMPARE(Bytes(copy->CopyPath()), expected);
    }
    QVERIFY(!RecoveryCopy::TakeLeftover(m_folder));

    // The first program is gone without closing its order.
    const QString left = firstCopy->CopyPath();
    firstCopy.reset();
    const auto leftover = RecoveryCopy::TakeLeftover(m_folder);
    QVERIFY(leftover);
    QCOMPARE(leftover->CopyPath(), left);
    // Held while the user is asked: a third program does not offer it too.
    QVERIFY(!RecoveryCopy::TakeLeftover(m_folder));
}

void TestRecovery::startOffersWhatACrashLeft_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << int(QMessageBox::Yes);
    QTest::newRow("Нет") << int(QMessageBox::No);
    QTest::newRow("Escape or the question closed") << int(QMessageBox::Cancel);
}

void TestRecovery::startOffersWhatACrashLeft()
{
    QFETCH(int, answer);
    const QString name = m_window->Path(QStringLiteral("Кухня.zk3"));
    LeaveCopy(name);
    MessageBox::ClearShown();
    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    TMain *main = m_window->main.get();
    main->KeepRecoveryCopy(m_folder);

    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().startsWith(
        QStringLiteral("Восстановить заказ, не сохранённый при аварийном завершении?\n\n")));
    QVERIFY(MessageBox::ShownTexts().first().contains(name));
    if (answer == QMessageBox::Cancel) {
        // Only "Нет" drops a copy: this one waits for the next start.
        QCOMPARE(main->Order().Count(), 0);
        const auto kept = RecoveryCopy::TakeLeftover(m_folder);
        QVERIFY(kept);
        QCOMPARE(kept->FileName(), name);
        return;
    }
    // The old copy is gone either way: taken over by this program's own, or declined.
    QVERIFY(!RecoveryCopy::TakeLeftover(m_folder));
    if (answer == QMessageBox::No) {
        QCOMPARE(main->Order().Count(), 0);
        QCOMPARE(QDir(m_folder).entryList({QStringLiteral("*.zk3")}, QDir::Files), QStringList());
        return;
    }
    QCOMPARE(main->Order().Count(), 4);
    QVERIFY(!main->Document().IsSaved());
    QCOMPARE(main->OrderFileName(), name);
    QCOMPARE(main->windowHandle()->title(), QStringLiteral("Ральвекс 3 - \"%1\"*").arg(name));
    QVERIFY(main->RecentFiles().isEmpty());
    QCOMPARE(QDir(m_folder).entryList({QStringLiteral("*.zk3")}, QDir::Files).size(), 1);
}

// A copy left by a crash, and the order saved later by another window: the
// question gives both times, and the copy opens under a name of its own, so
// that saving it never puts the older work over the newer.
void TestRecovery::staleCopyNeverReplacesTheOrder()
{
    const QString name = m_window->Path(QStringLiteral("Кухня.zk3"));
    LeaveCopy(name);
    QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), name));
    const QDateTime copied = RecoveryCopy::TakeLeftover(m_folder)->Written();
    const QDateTime saved = copied.addSecs(14 * 60 + 35);
    {
        QFile order(name);
        QVERIFY(order.open(QIODevice::ReadWrite));
        QVERIFY(order.setFileTime(saved, QFileDevice::FileModificationTime));
    }
    const QByteArray newer = Bytes(name);
    MessageBox::ClearShown();
    MessageBox::QueueAnswer(QMessageBox::Yes);
    TMain *main = m_window->main.get();
    main->KeepRecoveryCopy(m_folder);

    const QString recovered = m_window->Path(QStringLiteral("Кухня (восстановленный).zk3"));
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    const QString asked = MessageBox::ShownTexts().first();
    // The time alone on the day of the question, else with its date.
    const auto when = [](const QDateTime &time) {
        return time.toString(time.date() == QDate::currentDate() ? QStringLiteral("hh:mm:ss")
                                                                 : QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    };
    QVERIFY2(
        asked.contains(QStringLiteral("копия от %1, заказ сохранен в %2 — новее копии").arg(when(copied), when(saved))),
        qPrintable(asked));
    QVERIFY2(asked.contains(recovered), qPrintable(asked));
    QCOMPARE(main->Order().Count(), 4);
    QCOMPARE(main->OrderFileName(), recovered);
    QVERIFY(!main->Document().IsSaved());
    main->Menu()->Action(QStringLiteral("N3"))->trigger();
    QVERIFY(main->Document().IsSaved());
    QCOMPARE(Bytes(name), newer);
    QVERIFY(QFile::exists(recovered));
}

// The program itself, killed with SIGKILL after a step: the next start
// brings the order back, and a normal exit leaves no copy.
void TestRecovery::killedProgramIsRecoveredAtTheNextStart()
{
    const QString home = m_window->Path(QStringLiteral("child"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Data")));
    for (const QString &file : QDir(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).entryList(QDir::Files))
        QVERIFY(
            QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/dirs/good/") + file, home + QStringLiteral("/Data/") + file));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    const auto start = [&](QProcess *process, const QString &step) {
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(RALVEX_RECOVERY_CHILD), {home, m_folder, step});
        return process->waitForStarted();
    };

    QProcess edited;
    QVERIFY(start(&edited, QStringLiteral("edit")));
    while (!edited.canReadLine() && edited.state() == QProcess::Running)
        QVERIFY2(edited.waitForReadyRead(30000), edited.readAllStandardError().constData());
    QCOMPARE(edited.readLine().trimmed(), QByteArray("ready"));
    ::kill(pid_t(edited.processId()), SIGKILL);
    QVERIFY(edited.waitForFinished(10000));
    QCOMPARE(edited.exitStatus(), QProcess::CrashExit);

    QProcess restored;
    QVERIFY(start(&restored, QStringLiteral("restore")));
    QVERIFY2(restored.waitForFinished(30000), restored.readAllStandardError().constData());
    QCOMPARE(restored.exitStatus(), QProcess::NormalExit);
    const QStringList shown = QString::fromUtf8(restored.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(shown.value(0), QStringLiteral("title=Ральвекс 3 - \"Безымянный\"*"));
    QCOMPARE(shown.value(1), QStringLiteral("panels=1"));
    QCOMPARE(shown.value(2), QStringLiteral("saved=0"));
    QVERIFY2(
        shown.value(3).startsWith(QStringLiteral("asked=Восстановить заказ, не сохранённый при аварийном завершении?")),
        qPrintable(shown.value(3)));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
}

// On a file system without anonymous temporary files a save cut short
// leaves "name.XXXXXX" beside the order; the next save of the order removes
// it, but not a file of the user's that merely looks like one, nor the
// temporary file of a save another running program has under way.
void TestRecovery::leftoverOfAnInterruptedSaveGoesAtTheNextSave()
{
    const QString notes = m_window->Path(QStringLiteral("notes"));
    SaveLeftovers::SetFolder(notes);
    const QString target = m_window->Path(QStringLiteral("Кухня.zk3"));
    QVERIFY(DurableSave::Write(target, "old\r\n"));
    QVERIFY(QDir(notes).entryList(QDir::Files).isEmpty()); // an anonymous temporary file needs no note

    QFile cutShort(target + QStringLiteral(".AbCdEf"));
    QVERIFY(cutShort.open(QIODevice::WriteOnly));
    cutShort.write("<:Пол");
    QVERIFY(!SaveLeftovers::Note(target, int(cutShort.handle())).isEmpty());
    cutShort.close();
    // Another program, alive, writing its own save of the same order.
    const QString underWay = target + QStringLiteral(".XyZwVu");
    QVERIFY(TextFile::WriteLines(underWay, {}));
    QVERIFY(TextFile::WriteLines(notes + QStringLiteral("/1-1-1.txt"), {QStringLiteral("1"), underWay}));
    const QString backup = target + QStringLiteral(".backup");
    QVERIFY(TextFile::WriteLines(backup, {QStringLiteral("копия")}));

    QVERIFY(DurableSave::Write(target, "new\r\n"));
    QVERIFY(!QFile::exists(cutShort.fileName()));
    QVERIFY(QFile::exists(underWay));
    QVERIFY(QFile::exists(backup));
    QCOMPARE(Bytes(target), QByteArray("new\r\n"));
    QCOMPARE(QDir(notes).entryList(QDir::Files), QStringList{QStringLiteral("1-1-1.txt")});
    SaveLeftovers::SetFolder(QString());
}

void TestRecovery::copyKeepsAnyName_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder
    QTest::newRow("a line break") << QStringLiteral("Кухня\nстарая.zk3");
    QTest::newRow("letters outside the code page") << QStringLiteral("Küche 厨房.zk3");
    QTest::newRow("what looks like an escape") << QStringLiteral("a\\u0041\\.zk3");
    QTest::newRow("a carriage return and a tab") << QStringLiteral("к\rу\tх.zk3");
}

// The copy comes back under the order's own name, not under a part of it
// (or another file's) nor untitled.
void TestRecovery::copyKeepsAnyName()
{
    QFETCH(QString, name);
    const QString path = m_window->Path(name);
    LeaveCopy(path);
    const auto leftover = RecoveryCopy::TakeLeftover(m_folder);
    QVERIFY(leftover);
    QCOMPARE(leftover->FileName(), path);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
