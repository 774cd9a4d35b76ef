#pragma once

#include "core/interchange/CsvImport.h"

class Settings;

// The columns the user matched for a cut list's header row, kept in
// "Ralvex3.ini" by a digest of that row: spreadsheets from one source all
// name their columns alike, and the question is asked once for them.
namespace StoredCsvColumns {

// Header rows remembered; the one used last is kept longest.
inline constexpr int kLimit = 50;

// The columns stored for the header row; empty when there are none.
CsvImport::Columns Load(const Settings &settings, const QStringList &header);
void Store(const QStringList &header, const CsvImport::Columns &columns, Settings &settings);

} // namespace StoredCsvColumns
