#pragma once

#include "NavigatorBar.h"
#include "gui/widgets/WindowState.h"

#include <QDialog>

#include <functional>
#include <optional>

class RecordDelegate;
class RecordModel;
class QLabel;
class QTableView;
struct EditorField;

// The frame every dataset editor of the directories is built on: a working
// copy of the records shown one row per record, a navigator bar above the
// rows, "OK" and "Отмена" below. Moving to another row stores the row being
// edited; OK stores it too and then lets the editor check its rows, and a
// refused OK keeps the dialog open. An editor declares its fields, fills
// the rows from its directory and reads them back on OK.
class RecordEditor : public QDialog
{
    Q_OBJECT

public:
    static inline const QString NotAllFields =
        QStringLiteral("Последние изменения не будут приняты. Введены не все поля!");
    static inline const QString MustHaveValue = QStringLiteral("Поле \"%1\" должно иметь значение!");
    static inline const QString DeleteQuestion = QStringLiteral("Удалить запись «%1»?");
    static inline const QString DeleteUnnamed = QStringLiteral("Удалить запись?");

    RecordModel *Model() const { return m_model; }
    QTableView *Grid() const { return m_grid; }
    NavigatorBar *Navigator() const { return m_navigator; }
    int CurrentRow() const;
    void SetCurrentRow(int row);

    // Asked last when OK is pressed, once the rows are accepted: false keeps
    // the dialog open (the file was changed on disk and the user said no).
    std::function<bool()> mayWrite;

    void accept() override;
    void done(int result) override;

protected:
    RecordEditor(const QString &objectName, const QString &caption, bool insertAndDelete, QWidget *parent);

    void SetFields(const QList<EditorField> &fields);
    // Shows the filled rows from the first one; on OK hands them to
    // takeRows and returns true. The working copy is emptied afterwards.
    bool Run(const std::function<void()> &takeRows);
    // Where the window's position and size are kept, if anywhere.
    void KeepWindowState(Settings *settings, const WindowPlacementKeys &keys);

    // The editor's own checks of the rows on OK; false refuses.
    virtual bool CheckRows() { return true; }
    // The row being edited could not be stored on OK. By default its changes
    // are undone and the user is told that they are not taken.
    virtual void StoreFailed();
    // What the question before deleting calls the row: its first field.
    virtual QString RowName(int row) const;
    // Warns and makes the first row current when two rows give the same key.
    bool RefuseDuplicates(const std::function<QString(int row)> &key, const QString &warning);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Gives every column the width it needs (NeededWidth) and shares out the
    // room left over in proportion.
    virtual void LayOutColumns();
    // The width of a column that shows its caption and every text whole, a
    // choice as wide as its longest choice; measured when the editor opens.
    int NeededWidth(int column) const;
    // The width the rows need; the editor opens at least as wide.
    virtual int NeededRowWidth() const;

private:
    void Navigate(NavigatorBar::Button button);
    bool MayDelete(int row);
    void CurrentRowChanged(const QModelIndex &current, const QModelIndex &previous);
    bool StoreEditRow(bool tellMissing);
    void LeaveGridByKeys(QWidget *ok);
    void MeasureColumns();
    // Makes the window wide enough for the rows, as far as the screen goes.
    void FitToColumns();

    RecordModel *m_model;
    RecordDelegate *m_delegate;
    QTableView *m_grid;
    NavigatorBar *m_navigator;
    bool m_moving = false;
    Settings *m_settings = nullptr;
    std::optional<WindowPlacementKeys> m_windowKeys;
    QList<int> m_needed;
};
