#pragma once

#include "core/interchange/LinkRows.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class ReferenceDirectories;
class Settings;

// "Связь с "Ральвекс 1"": one row per material and edge name of the
// first-generation program, with the material or edge of this program's
// directories and the colour scheme it stands for. "OK" writes the link map
// of the reference folder.
class TFromRalvex : public QDialog
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Связь с \"Ральвекс 1\"");

    TFromRalvex(Settings &settings, QWidget *parent = nullptr);

    // Shows the dialog on the map file given; true when "OK" saved it.
    bool Run(const QString &mapFile, const ReferenceDirectories &directories);

    // Fills the rows from the map file and the first-generation folder;
    // false, with the warning shown and no rows, when the folder cannot be read.
    bool FillLinkRows();
    [[nodiscard]] bool SaveLinkRows();
    QList<LinkRow> Rows() const;

    // Asked before "OK" writes the map: false keeps the dialog open.
    std::function<bool()> mayWrite;

protected:
    void accept() override;

private:
    void Refresh();
    void ChooseFolder();
    void SetRows(const QList<LinkRow> &rows);

    Settings &m_settings;
    QString m_mapFile;
    const ReferenceDirectories *m_directories = nullptr;
    QLineEdit *m_path;
    QToolButton *m_refresh;
    QStandardItemModel *m_md;
    QTableView *m_grid;
    QPushButton *m_ok = nullptr;
    QStringList m_items;
    QStringList m_schemes;
};
