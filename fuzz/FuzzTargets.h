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
// The first byte chooses the reference-directory file, the rest is its text.
void DirectoryFile(const QByteArray &input);
void BoxFile(const QByteArray &input);
void WindowState(const QByteArray &input);
// The first byte chooses the helper, the rest is its text.
void NumbersAndFields(const QByteArray &input);
void OptimizerTable(const QByteArray &input);
// The optimizer's import table, whose fields the export takes over.
void ImportTable(const QByteArray &input);

struct Target
{
    const char *name;
    void (*run)(const QByteArray &input);
};
const std::vector<Target> &All();

} // namespace FuzzTargets
