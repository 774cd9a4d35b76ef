#pragma once

#include "CuttingPlan.h"
#include "core/base/Status.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// A cut recorded into the workshop's stock in the reference folder: the
// offcuts it used leave "Offcuts.txt", the sheets it cut are taken off the
// limited counts of "Sheets.txt", and the offcuts it leaves come in. Several
// workstations share the folder, so both files are read again under the
// folder lock rather than trusted as the layout saw them.
class StockRecording
{
public:
    // What a file held: its bytes, or nothing when there was no file.
    using FileBytes = std::optional<QByteArray>;

    // What an undo needs: both files as they were before the recording and
    // as the recording left them.
    struct Undo
    {
        QString folder;
        FileBytes sheetsBefore;
        FileBytes offcutsBefore;
        FileBytes sheetsAfter;
        FileBytes offcutsAfter;
    };

    // A recording waits this long for a folder another workstation holds:
    // its recording is over in a moment, an open editor is not.
    static constexpr int LockWaitMs = 2000;
    // Larger directory files are no stock list but a damaged file.
    static constexpr qint64 FileMax = 64LL * 1024 * 1024;

    static inline const QString NotRecorded = QStringLiteral("Раскрой не учтен: ");
    static inline const QString NotUndone = QStringLiteral("Учет раскроя не отменен: ");
    // A file written could not be put back after the other failed.
    static inline const QString PartlyRecorded = QStringLiteral("Раскрой учтен не полностью: ");
    static inline const QString PartlyUndone = QStringLiteral("Учет раскроя отменен не полностью: ");

    // Records the plan of the order (its name as the offcuts it leaves
    // carry it) on that date; offcuts smaller than the settings' smallest
    // either way round are not kept. Writes nothing when the stock the plan
    // took is gone, and says what is missing; *refused then tells that from a
    // file that cannot be read or written.
    [[nodiscard]] static Status Record(const CuttingPlan &plan, const QString &folder, const QString &order,
                                       const QDate &date, const CuttingSettings &settings, Undo *undo,
                                       bool *refused = nullptr);
    // Puts both files back as they were before the recording, unless either
    // changed since (another recording, an editor): then nothing is written.
    [[nodiscard]] static Status Revert(const Undo &undo);
};
