/*
 * Checks that failure reasons reach the user as the program's own Russian texts. A data-driven
 * test opens a folder or an unreadable file through the order, name-list or materials reader
 * inside AsOrdinaryUser and compares the whole reason. A second test takes a FolderLock with the
 * user-name variables cleared, then checks the busy message that a second lock on the same folder
 * produces.
 */
#include "OrdinaryUser.h"
#include "core/directories/FolderLock.h"
#include "core/directories/NameList.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/OrderFile.h"
#include "core/model/TPanelList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The reasons the program shows are its own Russian texts, never the
// toolkit's or the C library's English inside a Russian message.
class TestSystemTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readingReasonsAreRussian_data();
    void readingReasonsAreRussian();
    void holderWithoutUserNameIsNamedByComputer();
};

void TestSystemTexts::readingReasonsAreRussian_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder"); // else a file no one may read
    QTest::addColumn<QString>("message");
    QTest::newRow("order that is a folder") << QStringLiteral("order") << QStringLiteral("Кухня.zk3") << true
                                            << QStringLiteral("«Кухня.zk3» - папка, а не файл");
    QTest::newRow("name list that is a folder") << QStringLiteral("names") << QStringLiteral("Colors.txt") << true
                                                << QStringLiteral("«Colors.txt» - папка, а не файл");
    QTest::newRow("order no one may read") << QStringLiteral("order") << QStringLiteral("Кухня.zk3") << false
                                           << QStringLiteral("не удалось открыть файл «Кухня.zk3»: нет прав на чтение");
    QTest::newRow("materials no one may read")
        << QStringLiteral("materials") << QStringLiteral("Mater.txt") << false
        << QStringLiteral("не удалось открыть файл «Mater.txt»: нет прав на чтение");
}

void TestSystemTexts::readingReasonsAreRussian()
{
    QFETCH(QString, reader);
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The owner gets full access and others may read and enter the folder, so in the
    // unreadable-file rows only the file's own mode denies reading.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString path = dir.filePath(name);
    if (folder) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the owner may write the file and no one may read it, so opening it for reading is
        // refused.
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }
    // The row's reader column picks the reader, and any value other than order and names falls
    // through to the materials list.
    const QString text = AsOrdinaryUser([&] {
        if (reader == u"order") {
            TMaterList maters;
            TTorecList torecs;
            TPanelList order;
            // Fresh empty lists are enough here, since the reader never gets any content.
            return OrderFile::Read(path, maters, torecs, &order).Text();
        }
        if (reader == u"names") {
            QStringList names;
            return NameList::Load(path, &names).Text();
        }
        TMaterList maters;
        return maters.Load(path).Text();
    });
    QCOMPARE(text, message);
}

// A workstation whose user left no name is named by its computer alone, with
// no gap where the user's name would be.
void TestSystemTexts::holderWithoutUserNameIsNamedByComputer()
{
    QTemporaryDir dir;
    QByteArray saved[3];
    const char *names[] = {"USER", "USERNAME", "LOGNAME"};
    // Each of the three variables is saved and then cleared, so the lock is taken with no user
    // name in the environment.
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        qunsetenv(names[i]);
    }
    FolderLock holder(dir.path());
    const bool held = holder.TryLock();
    // The variables are put back before any check, because a failing QVERIFY returns at once and
    // would leave them cleared for the tests that follow.
    for (int i = 0; i < 3; ++i) {
        if (!saved[i].isNull())
            qputenv(names[i], saved[i]);
    }
    QVERIFY(held);
    // A second lock on the same folder must fail and see the first as held by another, and that
    // holder is what the message names.
    FolderLock second(dir.path());
    QVERIFY(!second.TryLock());
    QVERIFY(second.HeldByOther());
    const QString message = FolderLock::BusyMessage(dir.path(), second.LockHolder());
    // The computer name alone follows the wording, with no separator left where a user name would
    // go.
    QCOMPARE(message, QStringLiteral("Справочники в папке \"%1\" сейчас редактируются на компьютере %2. "
                                     "Повторите, когда редактор справочника там будет закрыт.")
                          .arg(dir.path(), FolderLock::ComputerName()));
}

QTEST_GUILESS_MAIN(TestSystemTexts)
#include "tst_systemtexts.moc"
