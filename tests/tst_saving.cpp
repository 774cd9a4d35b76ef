#include "OrdinaryUser.h"
#include "core/base/DurableSave.h"
#include "core/base/SaveLeftovers.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Small enough that every file below outgrows it on its first write; a
// process under it fails to write as on a full disk, with EFBIG, once it
// ignores the signal that would otherwise end it.
constexpr rlim_t kFileSizeLimit = 64;

// As "ulimit -f" leaves a shell's child: the limit, and the signal at its
// default, so that the program must ignore it itself.
void LimitFileSize()
{
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kOldBytes = QByteArrayLiteral("the file the user had before the save\r\n");

} // namespace

class TestSaving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandUnderFileSizeLimitKeepsOldFile_data();
    void commandUnderFileSizeLimitKeepsOldFile();
    void boxFileUnderFileSizeLimitKeepsOldFile();
    void readOnlyFolderIsNamed();
    void savedFileIsWhole();
    void tooLongNameIsNamed_data();
    void tooLongNameIsNamed();
    void manyFilesSavedTogether();
    void interruptedSaveOfManyLeavesNothingBehind();
};

void TestSaving::commandUnderFileSizeLimitKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("old"); // a file of the kind the command writes, for it to replace
    QTest::addColumn<QStringList>("args");
    const QString data = QStringLiteral(RALVEX_TEST_DATA);
    const QString sample = QStringLiteral(RALVEX_SAMPLE_DATA);
    QTest::newRow("unfolded order") << QStringLiteral("Кухня.zk3")
                                    << QByteArray("<:a>\r\nMater=b|c\r\nWidth=1\r\nLength=1\r\n</:a>\r\n")
                                    << QStringList{
                                           QStringLiteral("unfold"),       data + QStringLiteral("/boxes/kitchen.box"),
                                           QStringLiteral("--out"),        QStringLiteral("Кухня.zk3"),
                                           QStringLiteral("--data"),       sample,
                                           QStringLiteral("--box-prefix"), QStringLiteral("к")};
    QTest::newRow("PDF report") << QStringLiteral("Статистика.pdf") << QByteArray("%PDF-1.4\n%%EOF\n")
                                << QStringList{QStringLiteral("report"),
                                               QStringLiteral("statistics"),
                                               data + QStringLiteral("/order/order.zk3"),
                                               QStringLiteral("--pdf"),
                                               QStringLiteral("Статистика.pdf"),
                                               QStringLiteral("--data"),
                                               data + QStringLiteral("/dirs/good"),
                                               QStringLiteral("--decimals"),
                                               QStringLiteral("2")};
}

void TestSaving::commandUnderFileSizeLimitKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, old);
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    QVERIFY(DurableSave::Write(path, old));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setChildProcessModifier(LimitFileSize);
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, "ended by the file-size signal");
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.contains(QStringLiteral("файл «%1» не записан: файл больше, чем разрешено записывать").arg(target)),
             qPrintable(err));
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{target});
}

// The box buffer is saved by the window; its save step runs here in a child
// process so that the limit does not reach the test itself.
void TestSaving::boxFileUnderFileSizeLimitKeepsOldFile()
{
    QStringList lines;
    QVERIFY(TextFile::ReadLines(QStringLiteral(RALVEX_TEST_DATA "/boxes/kitchen.box"), &lines));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("буфер.box"));
    QVERIFY(DurableSave::Write(path, kOldBytes));
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        LimitFileSize();
        ::signal(SIGXFSZ, SIG_IGN); // as the program's start does
        const Status saved = TextFile::WriteLines(path, lines);
        const QByteArray message = saved.Message().toUtf8();
        (void)!::write(pipeEnds[1], message.constData(), size_t(message.size()));
        ::_exit(saved ? 0 : 2);
    }
    ::close(pipeEnds[1]);
    QFile reader;
    QVERIFY(reader.open(pipeEnds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QString message = QString::fromUtf8(reader.readAll());
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 2);
    QCOMPARE(message, QStringLiteral("файл «буфер.box» не записан: файл больше, чем разрешено записывать"));
    QCOMPARE(ReadBytes(path), kOldBytes);
}

void TestSaving::readOnlyFolderIsNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mater.txt"));
    QVERIFY(DurableSave::Write(path, kOldBytes));
    const auto readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), readOnly));
    const QString message =
        AsOrdinaryUser([&] { return TextFile::WriteLines(path, {QStringLiteral("Бук")}).Message(); });
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(message, QStringLiteral("файл «Mater.txt» не записан: папка только для чтения"));
    QCOMPARE(ReadBytes(path), kOldBytes);
}

void TestSaving::savedFileIsWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QVERIFY(DurableSave::Write(path, kOldBytes));
    // Larger than any buffer in between, so that it takes several writes.
    const QByteArray bytes(3 * 1024 * 1024 + 7, 'x');
    QVERIFY(DurableSave::Write(path, bytes));
    QCOMPARE(ReadBytes(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.txt")});
}

void TestSaving::tooLongNameIsNamed_data()
{
    QTest::addColumn<QString>("name"); // inside a temporary folder
    QTest::newRow("a path past the system's limit")
        << QString(QStringLiteral("папка/").repeated(400) + QStringLiteral("Mater.txt"));
    QTest::newRow("a name past its limit") << QString(QStringLiteral("я").repeated(200) + QStringLiteral(".txt"));
}

// Not "папка не найдена", which sends the user looking for a folder.
void TestSaving::tooLongNameIsNamed()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QString written = DurableSave::Write(path, kOldBytes).Message();
    QVERIFY2(written.contains(QStringLiteral("длиннее, чем позволяет система")), qPrintable(written));
    QStringList lines;
    const QString read = TextFile::ReadLines(path, &lines).Message();
    QVERIFY2(read.contains(QStringLiteral("длиннее, чем позволяет система")), qPrintable(read));
}

// A folder's files saved in one step: all replaced and nothing else left
// beside them; one that cannot be written leaves every old file as it was.
void TestSaving::manyFilesSavedTogether()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(DurableSave::Write(folder.filePath(QStringLiteral("001.txt")), kOldBytes));
    const QStringList names{QStringLiteral("001.txt"), QStringLiteral("002.txt")};
    const auto bytes = [](qsizetype i) -> QByteArray { return "new " + QByteArray::number(i); };
    QVERIFY(DurableSave::WriteFiles(dir.path(), names, bytes));
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), names);
    QCOMPARE(ReadBytes(folder.filePath(names.at(0))), QByteArray("new 0"));
    QCOMPARE(ReadBytes(folder.filePath(names.at(1))), QByteArray("new 1"));

    const QString failed =
        DurableSave::WriteFiles(dir.path(), names + QStringList{QString(QStringLiteral("я").repeated(200))},
                                [](qsizetype) { return QByteArray("newer"); })
            .Message();
    QVERIFY2(failed.contains(QStringLiteral("длиннее, чем позволяет система")), qPrintable(failed));
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), names);
    QCOMPARE(ReadBytes(folder.filePath(names.at(0))), QByteArray("new 0"));
    QCOMPARE(ReadBytes(folder.filePath(names.at(1))), QByteArray("new 1"));
}

// A save of many files killed while it writes leaves its new files beside
// the old ones; the next save into the folder removes them and their note,
// but not a file of the user's that merely looks like one.
void TestSaving::interruptedSaveOfManyLeavesNothingBehind()
{
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("dxf")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QDir notes(dir.filePath(QStringLiteral("notes")));
    SaveLeftovers::SetFolder(notes.path());
    const QStringList names{QStringLiteral("001.txt"), QStringLiteral("002.txt"), QStringLiteral("003.txt")};
    for (const QString &name : names)
        QVERIFY(DurableSave::Write(folder.filePath(name), kOldBytes));
    const QString lookalike = folder.filePath(QStringLiteral("001.txt.AbCdEf"));
    QVERIFY(DurableSave::Write(lookalike, kOldBytes));

    const pid_t child = ::fork();
    if (child == 0) {
        (void)DurableSave::WriteFiles(folder.path(), names, [](qsizetype i) {
            if (i == 2)
                ::kill(::getpid(), SIGKILL);
            return QByteArray("new");
        });
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(folder.entryList(QDir::Files).size(), names.size() + 3); // two new files cut short
    QCOMPARE(notes.entryList(QDir::Files).size(), 1);

    QVERIFY(DurableSave::WriteFiles(folder.path(), names, [](qsizetype) { return QByteArray("newer"); }));
    QCOMPARE(folder.entryList(QDir::Files),
             QStringList({names.at(0), QStringLiteral("001.txt.AbCdEf"), names.at(1), names.at(2)}));
    for (const QString &name : names)
        QCOMPARE(ReadBytes(folder.filePath(name)), QByteArray("newer"));
    QCOMPARE(ReadBytes(lookalike), kOldBytes);
    QCOMPARE(notes.entryList(QDir::Files), QStringList());
    SaveLeftovers::SetFolder(QString());
}

QTEST_GUILESS_MAIN(TestSaving)
#include "tst_saving.moc"
