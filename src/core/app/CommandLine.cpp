#include "CommandLine.h"

#include "ProgramFolders.h"
#include "directories/ReferenceDirectories.h"

#include <QTextStream>

namespace CommandLine {

namespace {

const QString kUsage = QStringLiteral(
    "Ральвекс 3\n"
    "\n"
    "Запуск: Ralvex3 [ЗАКАЗ]            открыть окно программы\n"
    "        Ralvex3 КОМАНДА [параметры]\n"
    "\n"
    "Команды:\n"
    "  check-data [--data ПАПКА]   прочитать справочники папки и показать, сколько записей\n"
    "                              в каждом файле; без --data берется папка, с которой\n"
    "                              работает окно программы\n"
    "  --help                      этот список\n");

// Takes "--name VALUE" out of args; false when the option has no value.
bool TakeOption(QStringList *args, const QString &name, QString *value)
{
    const qsizetype at = args->indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args->size())
        return false;
    *value = args->at(at + 1);
    args->remove(at, 2);
    return true;
}

int Usage(QTextStream &err, const QString &problem)
{
    err << problem << "\n\n" << kUsage;
    return 2;
}

QString RecordText(int records)
{
    return records < 0 ? QStringLiteral("файл найден") : QStringLiteral("записей: %1").arg(records);
}

int CheckData(QStringList args, QTextStream &out, QTextStream &err)
{
    QString folder;
    if (!TakeOption(&args, QStringLiteral("--data"), &folder))
        return Usage(err, QStringLiteral("После --data нужна папка справочников."));
    if (!args.isEmpty())
        return Usage(err, QStringLiteral("Непонятный параметр: %1").arg(args.first()));
    if (folder.isEmpty())
        folder = ProgramFolders::DefaultReferenceFolder();

    out << "Папка справочников: " << folder << "\n";
    ReferenceDirectories directories;
    const DirectoryLoadReport report = directories.LoadAll(folder);
    for (const auto &file : report.loaded)
        out << file.name << ": " << RecordText(file.records) << "\n";
    if (!report.IsOk()) {
        err << report.failedFile << ": ошибка, " << report.failure.Text() << "\n";
        return 1;
    }
    for (const auto &[file, status] : directories.LoadNameLists(folder)) {
        if (!status) {
            err << file << ": ошибка, " << status.Text() << "\n";
            return 1;
        }
    }
    out << ReferenceDirectories::ColoursFile << ": " << RecordText(int(directories.Colours.size())) << "\n"
        << ReferenceDirectories::MaterialTypesFile << ": " << RecordText(int(directories.MaterialTypes.size())) << "\n"
        << ReferenceDirectories::EdgeTypesFile << ": " << RecordText(int(directories.EdgeTypes.size())) << "\n";
    return 0;
}

} // namespace

bool IsCommand(const QString &word)
{
    return word == u"check-data" || word == u"--help" || word == u"-h" || word == u"help";
}

int Run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString command = args.value(0);
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << kUsage;
        return 0;
    }
    if (command == u"check-data")
        return CheckData(args.mid(1), out, err);
    return Usage(err, QStringLiteral("Неизвестная команда: %1").arg(command));
}

} // namespace CommandLine
