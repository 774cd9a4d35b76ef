#pragma once

#include <QByteArray>

#include <vector>

// One entry point per reader of outside input. Each takes the bytes of a
// file as it could arrive from a disk or another program and runs the
// reader on them, and what the program does next with what was read. The
// fuzzers call them with generated input; the tests replay every input that
// ever crashed or hung.
namespace FuzzTargets {

void OrderFile(const QByteArray &input);
void ZakOrder(const QByteArray &input);
void RulesFile(const QByteArray &input);
// The reference-directory files, each through its own reader.
void MaterFile(const QByteArray &input);
void TorecFile(const QByteArray &input);
void ShemsFile(const QByteArray &input);
void RuleDefaultsFile(const QByteArray &input);
void MarkUpsFile(const QByteArray &input);
void FurnFile(const QByteArray &input);
void GrooveFile(const QByteArray &input);
void LinkMapFile(const QByteArray &input);
void NameListFile(const QByteArray &input);
void BoxFile(const QByteArray &input);
void WindowState(const QByteArray &input);
// The first byte chooses the digits, separator or field number the helpers
// are asked for; the rest is their text.
void Numbers(const QByteArray &input);
void Fields(const QByteArray &input);
void OptimizerTable(const QByteArray &input);
// The optimizer's import table, whose fields the export takes over.
void ImportTable(const QByteArray &input);
// The sheet directory, then the sheets of a material looked up in it.
void SheetsFile(const QByteArray &input);
// The offcut directory, then a request that takes a material's offcuts.
void OffcutsFile(const QByteArray &input);
// A CSV cut list, then laid out and the plan checked.
void CutListFile(const QByteArray &input);
// The order's name a recovery copy keeps, offered back at the start.
void RecoveryName(const QByteArray &input);
// Who holds the reference folder's lock, as another workstation is told.
void LockHolder(const QByteArray &input);
// A note of a save's temporary file, looked at by the next save.
void SaveNote(const QByteArray &input);
// A CSV cut list brought into an order, which is then costed and reported.
void CsvImportFile(const QByteArray &input);

struct Target
{
    const char *name;
    void (*run)(const QByteArray &input);
};
const std::vector<Target> &All();

} // namespace FuzzTargets
