#pragma once

class QWidget;
class TPanelList;

// "Файл" → "Экспорт" → "В CSV…": asks for the file and writes the cut list.
namespace CsvExportCommand {

void Run(QWidget *parent, const TPanelList &order, bool cutSize);

} // namespace CsvExportCommand
