// Times the export of a large order to the optimizer's import table against
// a plain shapelib program that writes the same records, alternating the
// two, medians.
//
//   bench_export DATA_DIR ORDER.zk3 WORK_DIR     both, in this process
//   bench_export --plain RECORDS.txt OUT_DIR     the plain writer alone, as a
//                                                process of its own

#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/OptimizerExport.h"
#include "core/interchange/OptimizerTables.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>

#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One row of Convert.dbf as the plain writer sees it: the name bytes, then nine integers that go
// to fields 1 to 9 in the order of kFieldNames after NAME.
struct PlainRecord
{
    QByteArray name; // already in code page 1251
    int numbers[9];
};

// The ten columns of Convert.dbf are a 60-character text NAME followed by nine 6-digit integer
// fields; WritePlain and MakeTables both add them in this order.
const char *const kFieldNames[] = {"NAME",  "LENGTH", "WIDTH", "COUNT", "ONE",
                                   "EDGE3", "EDGE2",  "EDGE1", "EDGE4", "MATERIAL"};

// What a plain program does: create the table, add the fields, write each value.
bool WritePlain(const QString &folder, const std::vector<PlainRecord> &records)
{
    // The table is created at folder/Convert.dbf on every call, so each timed run writes the whole
    // file.
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(folder + QStringLiteral("/Convert.dbf")).constData(), "LDID/201");
    if (!dbf)
        return false;
    DBFAddField(dbf, kFieldNames[0], FTString, 60, 0);
    for (int f = 1; f < 10; ++f)
        DBFAddField(dbf, kFieldNames[f], FTInteger, 6, 0);
    bool ok = true;
    for (int r = 0; r < int(records.size()); ++r) {
        // Each write is evaluated before && ok, so the remaining writes are still attempted after
        // one fails, and ok ends false if any of them failed.
        ok = DBFWriteStringAttribute(dbf, r, 0, records[size_t(r)].name.constData()) && ok;
        for (int f = 1; f < 10; ++f)
            ok = DBFWriteIntegerAttribute(dbf, r, f, records[size_t(r)].numbers[f - 1]) && ok;
    }
    // DBFClose runs on every path after a successful create, so the file is closed even when a
    // write failed.
    DBFClose(dbf);
    return ok;
}

bool MakeTables(const QString &folder, const ReferenceDirectories &d)
{
    // Names are encoded to windows-1251 bytes before shapelib receives them.
    QStringEncoder encoder("windows-1251");
    DBFHandle types = DBFCreateEx(QFile::encodeName(folder + QStringLiteral("/Types.dbf")).constData(), "LDID/201");
    DBFHandle borders = DBFCreateEx(QFile::encodeName(folder + QStringLiteral("/Borders.dbf")).constData(), "LDID/201");
    DBFHandle convert = DBFCreateEx(QFile::encodeName(folder + QStringLiteral("/Convert.dbf")).constData(), "LDID/201");
    if (!types || !borders || !convert)
        return false;
    DBFAddField(types, "Material", FTString, 60, 0);
    DBFAddField(types, "CODE", FTInteger, 6, 0);
    for (int i = 0; i < d.Maters.Count(); ++i) {
        const QByteArray name = encoder.encode(d.Maters.Item(i).NMater + u' ' + d.Maters.Item(i).NShem);
        DBFWriteStringAttribute(types, i, 0, name.constData());
        // Material codes start at 100, so the third material (i = 2) gets 102.
        DBFWriteIntegerAttribute(types, i, 1, 100 + i);
    }
    DBFAddField(borders, "NAME", FTString, 60, 0);
    DBFAddField(borders, "CODE", FTInteger, 6, 0);
    DBFAddField(borders, "PRIPUSK", FTInteger, 4, 0);
    for (int i = 0; i < d.Torecs.Count(); ++i) {
        const QByteArray name = encoder.encode(d.Torecs.Item(i).NTorec + u' ' + d.Torecs.Item(i).NShem);
        DBFWriteStringAttribute(borders, i, 0, name.constData());
        // Border codes start at 5000 and PRIPUSK cycles through 0, 1, 2; for example, the fifth
        // border (i = 4) gets code 5004 and PRIPUSK 1.
        DBFWriteIntegerAttribute(borders, i, 1, 5000 + i);
        DBFWriteIntegerAttribute(borders, i, 2, i % 3);
    }
    // Convert.dbf gets only its fields here and no records, the same layout WritePlain creates.
    DBFAddField(convert, kFieldNames[0], FTString, 60, 0);
    for (int f = 1; f < 10; ++f)
        DBFAddField(convert, kFieldNames[f], FTInteger, 6, 0);
    DBFClose(types);
    DBFClose(borders);
    DBFClose(convert);
    return true;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // After sorting this takes the upper middle value; with the seven runs used here it is the
    // fourth, the true median. An empty vector is never passed.
    return times[times.size() / 2];
}

double Ms(const QElapsedTimer &timer)
{
    // nsecsElapsed gives nanoseconds, so dividing by 1e6 gives milliseconds with a fraction.
    return timer.nsecsElapsed() / 1e6;
}

std::vector<PlainRecord> ReadRecords(const QString &path)
{
    std::vector<PlainRecord> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    // Reads the file main writes: a name, then nine numbers, each preceded by a backquote. Lines
    // without exactly ten fields, such as the empty one after the last newline, are skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('`');
        if (fields.size() != 10)
            continue;
        PlainRecord record{fields[0], {}};
        for (int f = 1; f < 10; ++f)
            record.numbers[f - 1] = fields[f].toInt();
        records.push_back(record);
    }
    return records;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The --plain form needs exactly four arguments and does nothing else; it exits with 1 when
    // the records file yields no records or the table cannot be written.
    if (argc == 4 && QByteArray(argv[1]) == "--plain") {
        const std::vector<PlainRecord> records = ReadRecords(QString::fromLocal8Bit(argv[2]));
        return !records.empty() && WritePlain(QString::fromLocal8Bit(argv[3]), records) ? 0 : 1;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_export DATA_DIR ORDER.zk3 WORK_DIR\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[3]);
    ReferenceDirectories directories;
    TPanelList order;
    if (!directories.LoadAll(QString::fromLocal8Bit(argv[1])).IsOk()
        || !OrderOpening::OpenOrderFile(QString::fromLocal8Bit(argv[2]), directories, &order).IsOk()) {
        std::fprintf(stderr, "cannot open the order\n");
        return 2;
    }
    const QString ours = work + QStringLiteral("/ours");
    const QString plain = work + QStringLiteral("/plain");
    QDir().mkpath(ours);
    QDir().mkpath(plain);
    // MakeTables must run before tables.Load, which reads the tables it creates in ours.
    if (!MakeTables(ours, directories)) {
        std::fprintf(stderr, "cannot make the tables\n");
        return 2;
    }

    // The plain program gets the very records the export writes, ready in memory.
    OptimizerTables tables;
    if (!tables.Load(ours).IsOk())
        return 2;
    const QList<ConvertRecord> collected = OptimizerExport::Collect(order, tables, true);
    std::vector<PlainRecord> records;
    QStringEncoder encoder("windows-1251");
    QByteArray text;
    // Each collected record gets its name encoded as the plain writer needs, and is also appended
    // to text in the backquote format that ReadRecords expects.
    for (const ConvertRecord &c : collected) {
        PlainRecord record{encoder.encode(c.name), {}};
        // The record's numbers are copied into the nine fixed slots.
        std::copy(c.numbers.begin(), c.numbers.end(), record.numbers);
        records.push_back(record);
        text += record.name;
        for (int n : c.numbers)
            text += '`' + QByteArray::number(n);
        text += '\n';
    }
    QFile recordsFile(work + QStringLiteral("/records.txt"));
    // If records.txt cannot be opened it is skipped without a message; the timing below uses the
    // records already in memory.
    if (recordsFile.open(QIODevice::WriteOnly))
        recordsFile.write(text);

    std::vector<double> oursMs, plainMs;
    // Both folders given to the export are the ours directory, where the tables were made.
    const OptimizerExport::Folders folders{ours, ours};
    // Each of the seven runs times the export first and the plain writer right after it, so both
    // medians come from the same stretch of the run.
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Any failed export or plain write stops the run with exit code 1.
        if (!OptimizerExport::Export(order, folders, true).status.IsOk())
            return 1;
        oursMs.push_back(Ms(timer));
        timer.start();
        if (!WritePlain(plain, records))
            return 1;
        plainMs.push_back(Ms(timer));
    }
    const double o = Median(oursMs);
    const double p = Median(plainMs);
    // The ratio is of the two medians, so 2.00 means the export took twice as long as the plain
    // writer.
    std::printf("records %zu\nexport_ms %.1f\nplain_shapelib_ms %.1f\nexport / plain: %.2f (goal <= 2)\n",
                records.size(), o, p, o / p);
    return 0;
}
