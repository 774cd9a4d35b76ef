/*
 * Qt Test cases that drive the main window's reference-directory editors through their menu items,
 * with each test starting a fresh window on the sample data. Open triggers an item and passes the
 * modal dialog that comes up to a callback, which acts on it and must close it. The test then
 * checks the files under Data and the directories the program now holds in memory. Press,
 * OpenEditor and TypeIntoCell click and type the way a user would, so the delegates' and editors'
 * checks run. MessageBox and InputBox record the texts they show and take answers queued in
 * advance. The cases cover folder locks held elsewhere, files changed on disk, an open order, and
 * the exact text written for each directory.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/shell/TMain.h"
#include "gui/shell/TPathToSpr.h"
#include "gui/shell/DirectoryCommands.h"
#include "core/directories/FolderLock.h"
#include "gui/directories/RecordDelegate.h"
#include "gui/directories/RecordEditor.h"
#include "gui/directories/RecordModel.h"
#include "core/directories/ReferenceDirectories.h"
#include "gui/widgets/InputBox.h"
#include "core/document/CloseOrderStep.h"
#include "gui/directories/NameListEditor.h"
#include "gui/directories/TColorShem.h"
#include "gui/directories/TMater.h"
#include "core/directories/TMaterList.h"
#include "gui/directories/TOffcuts.h"
#include "gui/directories/TSheets.h"
#include "core/base/TextFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QDialog>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <memory>

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix, and init and cleanup run around every case.
class TestDirectoryEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void okWithoutChangesKeepsFilesByteIdentical_data();
    void okWithoutChangesKeepsFilesByteIdentical();
    void nameListsComeFromTheReferenceFolder();
    void materialWithEmptyPriceIsRefused();
    void duplicateMaterialIsRefused();
    void priceRefusesTextAndTakesComma();
    void cancelAfterEditsLeavesFileAndListAsRead();
    void deletingARecordAsksFirst();
    void keysLeaveTheGridForTheButtons();
    void edgeColourOnlyForBanding_data();
    void edgeColourOnlyForBanding();
    void columnsShowTheirTextsWhole_data();
    void columnsShowTheirTextsWhole();
    void secondProgramIsToldWhoHoldsTheFolder_data();
    void secondProgramIsToldWhoHoldsTheFolder();
    void staleLockIsTakenOver();
    void lockOfAnotherComputerCanBeTakenOver_data();
    void lockOfAnotherComputerCanBeTakenOver();
    void folderGoneIsNotTakenForABusyOne();
    void fileChangedOnDiskIsNotOverwrittenSilently();
    void itemsFollowTheDirectoriesState();
    void withPanelsTheUserIsAskedFirst();
    void schemesAreRewrittenToTheTypeLists();
    void schemeNameRequiredAndUnique();
    void areaMarkupsLeaveBoxMarkupsFirstAndUntouched();
    void newBoxMarkupTakesTheKind();
    void substitutionsHoldOneLinePerRule();
    void substitutionSizesAreRanged();
    void colourListEditing();
    void typeListEditing();
    void nameListByKeys();
    void furnitureEmptyPriceAndWindowState();
    void groovePriceTyped();
    void sheetRowsAreChecked_data();
    void sheetRowsAreChecked();
    void sheetsWithoutAFile();
    void stockEditorsKeepTheOrderOpen_data();
    void stockEditorsKeepTheOrderOpen();
    void offcutRowsAreWrittenAndChecked();
    void offcutKeepsItsOrdersWholeName();

private:
    // Reads a file of the window's Data folder whole, for before-and-after comparisons.
    QByteArray Bytes(const QString &file) const;
    // Runs the menu item; the dialog it opens is handed to act, which must
    // close it.
    void Open(const char *item, const std::function<void(QDialog *)> &act);
    // Clicks the dialog's button found by object name, as a mouse click would, so the button's own
    // handler runs.
    static void Press(QDialog *dialog, const char *button);
    // The static_cast does no check, so it must only be given a RecordEditor. The name-list
    // dialogs (colours, types) are never passed to it.
    static RecordModel *ModelOf(QDialog *dialog);
    // The edit the row control of the cell opens, as a click would open it.
    static QLineEdit *OpenEditor(QTableView *grid, const QModelIndex &index);
    // Types text into the cell's editor over what it holds and presses Enter.
    static void TypeIntoCell(QTableView *grid, const QModelIndex &index, const QString &text);

    // Owns the started window. It is rebuilt by init for every test, so no test sees another's
    // edits.
    std::unique_ptr<WindowFixture> m_window;
    // Borrowed from m_window and valid only between init and cleanup.
    TMain *m_main = nullptr;
};

void TestDirectoryEditors::init()
{
    // The fixture is built on the sample folder named at build time. If Start fails, the test
    // stops here and cleanup still runs.
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
    // Without this, texts shown during start-up or by an earlier case would count against this
    // case's exact comparisons of MessageBox::ShownTexts.
    MessageBox::ClearShown();
    // In test mode the input box answers from what InputBox::QueueAnswer queued, which is how the
    // name-list tests supply names.
    InputBox::SetTestMode(true);
}

void TestDirectoryEditors::cleanup()
{
    // Destroying the window here ends the case's window before the next init builds another.
    m_window.reset();
    m_main = nullptr;
}

QByteArray TestDirectoryEditors::Bytes(const QString &file) const
{
    QFile f(m_window->Path(QStringLiteral("Data/") + file));
    // A file that cannot be opened reads as the bytes "missing". A file present before and gone
    // after therefore compares unequal instead of failing silently.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

void TestDirectoryEditors::Open(const char *item, const std::function<void(QDialog *)> &act)
{
    // An item that cannot open its editor says why in a message instead.
    const WhenShown answer(
        [&](QWidget *came) {
            auto *dialog = qobject_cast<QDialog *>(came);
            QVERIFY(dialog);
            act(dialog);
            // act is required to close the dialog. If it is still visible, it is rejected so the
            // call returns, and the case is failed.
            if (dialog->isVisible()) {
                dialog->reject();
                QFAIL("the dialog was left open");
            }
        },
        WhenShown::Expect::MaybeNone);
    // Items are looked up by object name in the main menu; the callback above has handled any
    // dialog by the time trigger returns.
    m_main->Menu()->Action(QString::fromLatin1(item))->trigger();
    // Passes if a dialog came or a message was recorded. Cases that must tell which happened keep
    // their own flag set inside act.
    QVERIFY(answer.Came() || !MessageBox::ShownTexts().isEmpty());
}

void TestDirectoryEditors::Press(QDialog *dialog, const char *button)
{
    auto *b = dialog->findChild<QAbstractButton *>(QString::fromLatin1(button));
    // A failed QVERIFY2 returns from Press only, with the button name as its text. The failure is
    // still recorded, so the calling case ends failed.
    QVERIFY2(b, button);
    // A real mouse click, not a signal emission, so a disabled or hidden button would not act.
    QTest::mouseClick(b, Qt::LeftButton);
}

RecordModel *TestDirectoryEditors::ModelOf(QDialog *dialog)
{
    return static_cast<RecordEditor *>(dialog)->Model();
}

QLineEdit *TestDirectoryEditors::OpenEditor(QTableView *grid, const QModelIndex &index)
{
    // The field's name taken from the model is the object name of its editor widget, which the
    // search below relies on to tell this column's editor from others.
    const QString name = static_cast<const RecordModel *>(index.model())->Field(index.column()).name;
    const auto open = [&]() -> QLineEdit * {
        // Only a visible editor counts, so an editor widget left hidden from an earlier cell is
        // not returned.
        for (QLineEdit *edit : grid->findChildren<QLineEdit *>(name)) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    };
    // Making the cell current may already show its editor. edit is only called when it did not, so
    // no second editor is requested.
    grid->setCurrentIndex(index);
    if (!open())
        grid->edit(index);
    // Null when no editor opened at all; callers check the result before typing.
    return open();
}

void TestDirectoryEditors::TypeIntoCell(QTableView *grid, const QModelIndex &index, const QString &text)
{
    QLineEdit *edit = OpenEditor(grid, index);
    QVERIFY(edit);
    // Selecting all first makes the typed text replace the cell's value rather than be inserted
    // into it.
    edit->selectAll();
    TypeText(edit, text);
    // Return commits the text through the delegate. This is where the number, range and
    // forbidden-character refusals the cases expect are shown.
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents(); // the view takes the value after the key
}

void TestDirectoryEditors::okWithoutChangesKeepsFilesByteIdentical_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    // A name list left as it was is not even written.
    QTest::addColumn<bool>("written");
    // written is compared with whether the modification time moved, not with the bytes, which must
    // match in every row.
    QTest::newRow("materials") << QStringLiteral("N11") << QStringLiteral("Mater.txt") << true;
    QTest::newRow("edge bandings") << QStringLiteral("N15") << QStringLiteral("Torec.txt") << true;
    // The three list editors and the sheets editor leave an unchanged list unwritten, so their
    // time must not move.
    QTest::newRow("colours") << QStringLiteral("N13") << QStringLiteral("Colors.txt") << false;
    QTest::newRow("material types") << QStringLiteral("N14") << QStringLiteral("TMater.txt") << false;
    QTest::newRow("edge types") << QStringLiteral("N12") << QStringLiteral("TTorec.txt") << false;
    QTest::newRow("furniture") << QStringLiteral("N41") << QStringLiteral("Furn.txt") << true;
    QTest::newRow("area markups after box markups") << QStringLiteral("N37") << QStringLiteral("MarkUps.txt") << true;
    QTest::newRow("groove price") << QStringLiteral("N21") << QStringLiteral("Paz.txt") << true;
    QTest::newRow("schemes of every type") << QStringLiteral("N17") << QStringLiteral("Shems.txt") << true;
    // Sheets left as they were are not written either.
    QTest::newRow("sheets") << QStringLiteral("NSheets") << QStringLiteral("Sheets.txt") << false;
}

void TestDirectoryEditors::okWithoutChangesKeepsFilesByteIdentical()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(bool, written);
    // The bytes are taken before the time is changed, so only the time is touched before the
    // editor opens.
    const QByteArray before = Bytes(file);
    const QString path = m_window->Path(QStringLiteral("Data/") + file);
    // The file's time is put a day back so any write during the case lands well after it.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Fails the case if the file system refuses to set the time, since the written check below
        // would then mean nothing.
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // OK is pressed with nothing edited.
    Open(item.toLatin1().constData(), [](QDialog *dialog) { Press(dialog, "OKBtn"); });
    // A write sets the time to now, about a day past old, so old plus 60 seconds is clearly
    // exceeded. Example: old is yesterday at 10:00 and a write today at 10:00 is 24 hours later,
    // which gives true and must equal written. Without a write, the time stays at old, which gives
    // false.
    QCOMPARE(QFileInfo(path).lastModified() > old.addSecs(60), written);
    // Even a file that is written must come out byte for byte as it was read, so reading and
    // writing a directory lose nothing.
    QCOMPARE(Bytes(file), before);
    // OK without changes must not raise any warning or refusal.
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

// A second catalogue elsewhere has its own type list, and no colour list:
// the types come from it, the colours from the program's own folder, and
// OK in the list editors and the schemes editor changes no file of either.
void TestDirectoryEditors::nameListsComeFromTheReferenceFolder()
{
    const QString own = m_window->Path(QStringLiteral("Data"));
    const QString other = m_window->Path(QStringLiteral("Каталог 2"));
    QVERIFY(QDir().mkpath(other));
    // Every file is copied except the colour list, so the second folder lacks only that one.
    for (const QString &name : QDir(own).entryList(QDir::Files)) {
        if (name != ReferenceDirectories::ColoursFile)
            QVERIFY(QFile::copy(own + u'/' + name, other + u'/' + name));
    }
    // The program's own type list lacks the last type of the catalogue's.
    QStringList types;
    QVERIFY(TextFile::ReadLines(own + QStringLiteral("/TMater.txt"), &types));
    // Dropping the last type from the own folder's list makes the two type lists differ. The
    // checks below then show which folder the types were read from.
    QVERIFY(TextFile::WriteLines(own + QStringLiteral("/TMater.txt"), types.mid(0, types.size() - 1)));
    // Maps each file name of a folder to its bytes; a file that cannot be opened maps to empty
    // bytes.
    const auto bytesOf = [](const QString &folder) {
        QMap<QString, QByteArray> bytes;
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + u'/' + name);
            bytes.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return bytes;
    };
    // The snapshots are taken after the type list was shortened, so the final comparison checks
    // only what the editors did.
    const auto ownBefore = bytesOf(own);
    const auto otherBefore = bytesOf(other);

    // The path dialog that N33 opens gets the second folder typed into its field DE1 and is
    // confirmed. Unlike Open, nothing checks here that the dialog closed.
    const WhenShown answer([&](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("DE1"));
        field->clear();
        TypeText(field, other);
        Press(dialog, "OKBtn");
    });
    m_main->Menu()->Action(QStringLiteral("N33"))->trigger();
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    // types is the full list still held in the second folder, one more than the own folder now
    // has, so this shows that the types came from the second folder.
    QCOMPARE(m_main->Directories().MaterialTypes, types);
    QStringList colours;
    QVERIFY(TextFile::ReadLines(own + QStringLiteral("/Colors.txt"), &colours));
    // The second folder has no colour list, so the colours must equal those read from the own
    // folder.
    QCOMPARE(m_main->Directories().Colours, colours);

    // The material type, colour and edge type lists and the schemes are each opened and confirmed
    // unchanged. None of them may write to either folder.
    for (const char *item : {"N14", "N13", "N12", "N17"})
        Open(item, [](QDialog *dialog) { Press(dialog, "OKBtn"); });
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(bytesOf(own), ownBefore);
    QCOMPARE(bytesOf(other), otherBefore);
}

void TestDirectoryEditors::materialWithEmptyPriceIsRefused()
{
    const QByteArray before = Bytes(QStringLiteral("Mater.txt"));
    // The count from the program's directories is what the editor's model must start with.
    const int count = m_main->Directories().Maters.Count();
    Open("N11", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        QCOMPARE(model->rowCount(), count);
        // Insert adds a row and makes it current. The row is read back from the editor, not
        // assumed.
        Press(dialog, "Insert");
        QCOMPARE(model->rowCount(), count + 1);
        const int row = static_cast<RecordEditor *>(dialog)->CurrentRow();
        // Type and colour are set, and the price column 2 is left empty.
        model->setData(model->index(row, 0), QStringLiteral("ЛДСП-16"), Qt::EditRole);
        model->setData(model->index(row, 1), QStringLiteral("Новый"), Qt::EditRole);
        Press(dialog, "OKBtn");
        // The refusal keeps the dialog open, so the user can finish the row or cancel.
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageBox::ShownTexts(),
                 QStringList{QStringLiteral("Последние изменения не будут приняты. Введены не все поля!")});
        // The row's changes are undone: the inserted row is gone.
        QCOMPARE(model->rowCount(), count);
        // Cancel after the refusal must leave both the file and the held list as they were read.
        Press(dialog, "CancelBtn");
    });
    QCOMPARE(Bytes(QStringLiteral("Mater.txt")), before);
    QCOMPARE(m_main->Directories().Maters.Count(), count);
}

void TestDirectoryEditors::duplicateMaterialIsRefused()
{
    const QByteArray before = Bytes(QStringLiteral("Mater.txt"));
    Open("N11", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        auto *editor = static_cast<RecordEditor *>(dialog);
        // Row 2 is made current and given row 0's type and colour, which makes it a duplicate of
        // row 0.
        editor->SetCurrentRow(2);
        model->setData(model->index(2, 0), model->Value(0, 0), Qt::EditRole);
        model->setData(model->index(2, 1), model->Value(0, 1), Qt::EditRole);
        Press(dialog, "OKBtn");
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Дублирование названий материалов!")});
        // After the refusal, the editor's current row is 0, the row the duplicate matches.
        QCOMPARE(editor->CurrentRow(), 0);
        // The same type in another colour is a different material.
        model->setData(model->index(2, 1), QStringLiteral("Новый"), Qt::EditRole);
        // Cleared so the second OK can be checked to raise nothing.
        MessageBox::ClearShown();
        Press(dialog, "OKBtn");
        // Accepted, the dialog closes, which also satisfies Open's check.
        QVERIFY(!dialog->isVisible());
    });
    // The file changes, because row 2 now holds a material it did not hold before.
    QVERIFY(Bytes(QStringLiteral("Mater.txt")) != before);
    // The lookup key is type and colour joined by '|'. Here it is row 0's type with the new
    // colour, which relies on row 0 of the sample being of type ЛДСП-16.
    QVERIFY(m_main->Directories().Maters.FindMaterial(QStringLiteral("ЛДСП-16|Новый")));
}

void TestDirectoryEditors::priceRefusesTextAndTakesComma()
{
    Open("N11", [&](QDialog *dialog) {
        // DBCtrlGrid1 is the editor's table view. Typing goes through it so the delegate's number
        // check runs, not just the model.
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
        RecordModel *model = ModelOf(dialog);
        const QModelIndex price = model->index(0, 2);
        const QVariant old = model->Value(0, 2);
        // Each call selects the cell's whole text, types over it and presses Enter.
        const auto type = [&](const QString &text) { TypeIntoCell(grid, price, text); };
        type(QStringLiteral("дорого"));
        QCOMPARE(MessageBox::ShownTexts(),
                 QStringList{QStringLiteral("Значение \"%1\" не является числом!").arg(QStringLiteral("дорого"))});
        // The refused text leaves the cell's earlier value in the model.
        QCOMPARE(model->Value(0, 2), old);
        // A point is taken as the decimal separator: "12.5" is stored as the double 12.5 and shown
        // as "12,5".
        type(QStringLiteral("12.5"));
        QCOMPARE(model->Value(0, 2).toDouble(), 12.5);
        QCOMPARE(price.data().toString(), QStringLiteral("12,5"));
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(m_window->Path(QStringLiteral("Data/Mater.txt")), &lines));
    // The price is the third backtick-separated field onwards, and the file holds it with a comma.
    QCOMPARE(lines.first().section(u'`', 2), QStringLiteral("12,5"));
}

void TestDirectoryEditors::cancelAfterEditsLeavesFileAndListAsRead()
{
    const QByteArray before = Bytes(QStringLiteral("Mater.txt"));
    // The first material's price before editing, to check after Cancel that the held list was not
    // changed.
    const double price = m_main->Directories().Maters.Item(0).Price;
    Open("N11", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        // Both an edit and a confirmed deletion happen before Cancel, so Cancel must drop two
        // kinds of change.
        model->setData(model->index(0, 2), 1.0, Qt::EditRole);
        // The queued Yes answers the delete question that the Delete button asks.
        MessageBox::QueueAnswer(QMessageBox::Yes);
        Press(dialog, "Delete");
        // The program's list still has its full count, so the model being one row shorter shows
        // the deletion took place only in the editor.
        QCOMPARE(model->rowCount(), int(m_main->Directories().Maters.Count()) - 1);
        Press(dialog, "CancelBtn");
    });
    // Cancel writes nothing, and the held price of the first material is still the one read at
    // start.
    QCOMPARE(Bytes(QStringLiteral("Mater.txt")), before);
    QCOMPARE(m_main->Directories().Maters.Item(0).Price, price);
}

// The small button beside "Вставить" takes a row away only when the user
// says so, and the question names the row.
void TestDirectoryEditors::deletingARecordAsksFirst()
{
    // A copy of the first material, for the text the question is expected to show.
    const TMyMater first = m_main->Directories().Maters.Item(0);
    Open("N11", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        const int rows = model->rowCount();
        // No answer is queued, so the question is declined, as the unchanged row count shows.
        Press(dialog, "Delete");
        QCOMPARE(MessageBox::ShownTexts(),
                 QStringList{QStringLiteral("Удалить запись «%1»?").arg(first.NMater + u' ' + first.NShem)});
        QCOMPARE(model->rowCount(), rows);
        // With Yes queued, the second press removes the row.
        MessageBox::QueueAnswer(QMessageBox::Yes);
        Press(dialog, "Delete");
        QCOMPARE(model->rowCount(), rows - 1);
        Press(dialog, "CancelBtn");
    });
}

// Tab walks the cells; Ctrl+Tab and Ctrl+Shift+Tab take the focus out of an
// open cell to OK and to the navigator, whence "Вставить" is a Tab away.
void TestDirectoryEditors::keysLeaveTheGridForTheButtons()
{
    Open("N11", [&](QDialog *dialog) {
        // The dialog is made the active window so that focus moves made by key presses are seen by
        // QApplication::focusWidget.
        QApplication::setActiveWindow(dialog);
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
        // Row 1, column 2 is a price cell; OpenEditor opens its line edit.
        QLineEdit *cell = OpenEditor(grid, grid->model()->index(1, 2));
        QVERIFY(cell);
        cell->setFocus();
        // Ctrl+Tab from the open cell moves the focus to the OK button, not to the next cell.
        QTest::keyClick(cell, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QWidget *>(QStringLiteral("OKBtn")));
        // The editor is opened again because the focus left the cell.
        cell = OpenEditor(grid, grid->model()->index(1, 2));
        QVERIFY(cell);
        cell->setFocus();
        // Ctrl+Shift+Tab arrives as Key_Backtab with both modifiers, which is how Qt reports
        // Shift+Tab.
        QTest::keyClick(cell, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        auto *navigator = static_cast<RecordEditor *>(dialog)->Navigator();
        // Going back, the focus lands on the navigator's Last button.
        QCOMPARE(QApplication::focusWidget(), navigator->ButtonOf(NavigatorBar::Last));
        // A plain Tab from the Last button reaches the Insert button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), navigator->ButtonOf(NavigatorBar::Insert));
        Press(dialog, "CancelBtn");
    });
}

void TestDirectoryEditors::edgeColourOnlyForBanding_data()
{
    // width is the value put into column 2 and price the value put into column 3 of the new row.
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("price");
    // taken: the row without a colour is accepted and OK closes the dialog.
    QTest::addColumn<bool>("taken");
    // No thickness and no price make the row a side without banding, so no colour is needed.
    QTest::newRow("no thickness, no price: no banding") << 0 << 0.0 << true;
    QTest::newRow("a thickness") << 2 << 0.0 << false;
    QTest::newRow("a price") << 0 << 9.5 << false;
}

// The sample's "Нет" has no colour: a side without banding needs none, and
// its row can be edited; a banding without a colour is refused.
void TestDirectoryEditors::edgeColourOnlyForBanding()
{
    QFETCH(int, width);
    QFETCH(double, price);
    QFETCH(bool, taken);
    const int count = m_main->Directories().Torecs.Count();
    Open("N15", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        Press(dialog, "Insert");
        const int row = static_cast<RecordEditor *>(dialog)->CurrentRow();
        // Column 1 is left unset in every row, so each row has no colour.
        model->setData(model->index(row, 0), QStringLiteral("ПВХ-2"), Qt::EditRole);
        model->setData(model->index(row, 2), width, Qt::EditRole);
        model->setData(model->index(row, 3), price, Qt::EditRole);
        // When the row is taken, OK closes the dialog and nothing more is done inside it.
        Press(dialog, "OKBtn");
        if (!taken) {
            QCOMPARE(MessageBox::ShownTexts(),
                     QStringList{QStringLiteral("Последние изменения не будут приняты. Введены не все поля!")});
            Press(dialog, "CancelBtn");
        }
    });
    // One more banding only when the colourless row was accepted.
    QCOMPARE(m_main->Directories().Torecs.Count(), taken ? count + 1 : count);
}

void TestDirectoryEditors::columnsShowTheirTextsWhole_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Материалы") << QStringLiteral("N11");
    QTest::newRow("Торцовки") << QStringLiteral("N15");
    QTest::newRow("Цветовые схемы") << QStringLiteral("N17");
    QTest::newRow("Наценки по материалам") << QStringLiteral("N37");
    QTest::newRow("Фурнитура") << QStringLiteral("N41");
    QTest::newRow("Подстановки") << QStringLiteral("N34");
    QTest::newRow("Листы") << QStringLiteral("NSheets");
    QTest::newRow("Остатки") << QStringLiteral("NOffcuts");
}

// At the size an editor first opens with, on the screen the tests use,
// every caption and every cell shows whole, without scrolling sideways, and
// the window is on the screen.
void TestDirectoryEditors::columnsShowTheirTextsWhole()
{
    QFETCH(QString, item);
    // The checks below depend on the screen, so the case first requires the 1280 by 800 available
    // area and fails here on any other size.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1280, 800));
    // The offcut editor gets one row with a long order text, because the sample has no offcut
    // file, as offcutRowsAreWrittenAndChecked shows.
    if (item == u"NOffcuts") {
        QVERIFY(TextFile::WriteLines(m_window->Path(QStringLiteral("Data/Offcuts.txt")),
                                     {QStringLiteral("ЛДСП-16`Белый`2780`842`1`Заказ Иванова, кухня`14.12.2026")}));
        // Reloading makes the program hold the new offcut before the editor opens.
        QVERIFY(m_main->ReloadDirectories());
    }
    Open(item.toLatin1().constData(), [](QDialog *dialog) {
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
        // The whole dialog at its first size lies within the available screen area.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->geometry()));
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        // The option is set up from the grid, so the delegate's size hints use the grid's font and
        // style.
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.widget = grid;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            // Hidden columns are not shown, so their widths are not checked.
            if (grid->isColumnHidden(column))
                continue;
            const int width = grid->columnWidth(column);
            // The header's hint for the caption must fit the column; on failure the column number
            // is printed.
            QVERIFY2(grid->horizontalHeader()->sectionSizeHint(column) <= width, qPrintable(QString::number(column)));
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, column);
                // Each cell's size hint from the delegate must fit too; on failure the cell's text
                // is printed.
                QVERIFY2(grid->itemDelegate()->sizeHint(option, cell).width() <= width,
                         qPrintable(cell.data().toString()));
            }
        }
        Press(dialog, "CancelBtn");
    });
}

void TestDirectoryEditors::secondProgramIsToldWhoHoldsTheFolder_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("materials") << QStringLiteral("N11");
    QTest::newRow("sheets") << QStringLiteral("NSheets");
    QTest::newRow("offcuts") << QStringLiteral("NOffcuts");
}

void TestDirectoryEditors::secondProgramIsToldWhoHoldsTheFolder()
{
    QFETCH(QString, item);
    // name keeps the Latin-1 bytes alive, so constData stays valid for both Open calls.
    const QByteArray name = item.toLatin1();
    const QString folder = m_window->Path(QStringLiteral("Data"));
    // A lock taken here holds the folder while the editor is asked for.
    FolderLock other(folder);
    QVERIFY(other.TryLock());
    // The holder file lists the computer first, then the user. The message below shows the user
    // before the computer.
    QVERIFY(TextFile::WriteLines(folder + QStringLiteral("/") + FolderLock::HolderFileName,
                                 {QStringLiteral("ЦЕХ-2"), QStringLiteral("Иванов")}));
    bool opened = false;
    Open(name.constData(), [&](QDialog *dialog) {
        opened = true;
        Press(dialog, "CancelBtn");
    });
    // The editor does not open while the folder is held.
    QVERIFY(!opened);
    // The message gives the folder in native separators, then the user and the computer from the
    // holder file.
    QCOMPARE(
        MessageBox::ShownTexts(),
        QStringList{QStringLiteral("Справочники в папке \"%1\" сейчас редактирует пользователь %2 на компьютере %3. "
                                   "Повторите, когда редактор справочника там будет закрыт.")
                        .arg(QDir::toNativeSeparators(folder), QStringLiteral("Иванов"), QStringLiteral("ЦЕХ-2"))});
    // After Unlock the same item opens.
    other.Unlock();
    MessageBox::ClearShown();
    Open(name.constData(), [&](QDialog *dialog) {
        opened = true;
        Press(dialog, "CancelBtn");
    });
    QVERIFY(opened);
    // Closing the editor removes the lock file it took.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/") + FolderLock::LockFileName));
}

void TestDirectoryEditors::staleLockIsTakenOver()
{
    const QString folder = m_window->Path(QStringLiteral("Data"));
    const QString lockPath = folder + QStringLiteral("/") + FolderLock::LockFileName;
    QByteArray contents;
    {
        // A lock taken and released here yields the contents this program writes into the lock
        // file.
        FolderLock gone(folder);
        QVERIFY(gone.TryLock());
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
        gone.Unlock();
    }
    // The same lock as written by a program on this computer that has ended.
    qint64 deadPid = 4000000;
    // The loop steps past any id with a /proc entry, so deadPid belongs to no running process.
    // This relies on Linux's /proc.
    while (QFile::exists(QStringLiteral("/proc/%1").arg(deadPid)))
        ++deadPid;
    // The first line, the process id, is replaced by the dead id. Everything from the first
    // newline on is kept.
    contents = QByteArray::number(deadPid) + contents.mid(contents.indexOf('\n'));
    QFile f(lockPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The lock file now exists again, with a process of this computer that has ended.
    f.write(contents);
    f.close();
    bool opened = false;
    Open("N11", [&](QDialog *dialog) {
        opened = true;
        Press(dialog, "CancelBtn");
    });
    // The stale lock is taken over without asking: the editor opens and no message is shown.
    QVERIFY(opened);
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

void TestDirectoryEditors::lockOfAnotherComputerCanBeTakenOver_data()
{
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<int>("answer"); // 0: no question is expected
    QTest::addColumn<bool>("taken");
    // Two hours old: the user is asked, and the queued answer decides whether the lock is taken.
    QTest::newRow("2 hours, Нет") << 2 << int(QMessageBox::No) << false;
    QTest::newRow("2 hours, Да") << 2 << int(QMessageBox::Yes) << true;
    // Thirteen hours: past the twelve hours named in the message, the lock is taken with a notice
    // and without a question.
    QTest::newRow("13 hours: taken without a question") << 13 << 0 << true;
}

// A workstation that crashed with an editor open left its lock: nothing here
// can tell whether its program still runs, so the user is shown who holds
// the folder since when, and may take it over; a lock older than any
// editing session is taken over at once, and the user told so.
void TestDirectoryEditors::lockOfAnotherComputerCanBeTakenOver()
{
    QFETCH(int, hoursAgo);
    QFETCH(int, answer);
    QFETCH(bool, taken);
    const QString folder = m_window->Path(QStringLiteral("Data"));
    const QString lockPath = folder + QStringLiteral("/") + FolderLock::LockFileName;
    // since is the time the lock claims to date from, set as the file's modification time below.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-hoursAgo * 3600);
    {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // A lock naming another computer, whose machine and boot lines differ from this one's, so
        // its process cannot be looked up here.
        lock.write(QStringLiteral("4321\nRalvex3\nЦЕХ-2\nid-of-another-machine\nboot-of-another-machine\n").toUtf8());
        // Flushed before the time is set, so a write on close does not move the time again.
        QVERIFY(lock.flush());
        QVERIFY(lock.setFileTime(since, QFileDevice::FileModificationTime));
    }
    // The holder file supplies the user and computer that both messages show.
    QVERIFY(TextFile::WriteLines(folder + QStringLiteral("/") + FolderLock::HolderFileName,
                                 {QStringLiteral("ЦЕХ-2"), QStringLiteral("Иванов")}));
    // With answer 0 nothing is queued, since no question is expected.
    if (answer)
        MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    bool opened = false;
    Open("N11", [&](QDialog *dialog) {
        opened = true;
        // Inside the editor the lock file exists, now written by this program.
        QVERIFY(QFile::exists(lockPath));
        Press(dialog, "CancelBtn");
    });
    QCOMPARE(opened, taken);
    // The holder's time is shown as the time alone when the lock is from today, otherwise with the
    // date. At 01:00, two hours back falls on yesterday, so either format can occur.
    const QString format =
        since.date() == QDate::currentDate() ? QStringLiteral("h:mm") : QStringLiteral("dd.MM.yyyy h:mm");
    const QString holder = QStringLiteral("пользователя Иванов на компьютере ЦЕХ-2 (с %1)").arg(since.toString(format));
    const QString busy =
        QStringLiteral("Справочники в папке \"%1\" сейчас редактирует пользователь Иванов на компьютере "
                       "ЦЕХ-2. Повторите, когда редактор справочника там будет закрыт.")
            .arg(QDir::toNativeSeparators(folder));
    // A question joins the busy message and asks to remove the lock. The thirteen-hour row gets
    // only the notice that the lock was removed.
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{answer ? busy + QStringLiteral("\n\nСнять блокировку %1?").arg(holder)
                                : QStringLiteral("Блокировка %1 снята: ей больше 12 часов.").arg(holder)});
    // Taken over, the lock is this program's and goes with the editor; declined, it stays.
    QCOMPARE(QFile::exists(lockPath), !taken);
}

void TestDirectoryEditors::folderGoneIsNotTakenForABusyOne()
{
    // A folder that is never created.
    const QString gone = m_window->Path(QStringLiteral("Отключенный диск"));
    // The path dialog's folder text decides which folder the editors use.
    m_main->PathDialog()->SetFolderText(gone);
    bool opened = false;
    Open("N11", [&](QDialog *dialog) {
        opened = true;
        Press(dialog, "CancelBtn");
    });
    // The missing folder is refused.
    QVERIFY(!opened);
    // A missing folder gets the no-write-access message, not the message that another user holds
    // it.
    QCOMPARE(
        MessageBox::ShownTexts(),
        QStringList{QStringLiteral("Нет доступа на запись к папке справочников \"%1\": справочник нельзя изменить.")
                        .arg(QDir::toNativeSeparators(gone))});
}

void TestDirectoryEditors::fileChangedOnDiskIsNotOverwrittenSilently()
{
    const QString path = m_window->Path(QStringLiteral("Data/Mater.txt"));
    // Changed since it was read (another workstation): the editor shows the
    // file as it is now.
    QVERIFY(TextFile::WriteLines(path, {QStringLiteral("ЛДСП-16`Белый`1"), QStringLiteral("ЛДСП-16`Бук`2")}));
    QByteArray changed;
    Open("N11", [&](QDialog *dialog) {
        // The editor shows the two rows now on disk, not the rows read at start.
        QCOMPARE(ModelOf(dialog)->rowCount(), 2);
        // Changed while the editor is open, by a program that takes no lock.
        QVERIFY(TextFile::WriteLines(path, {QStringLiteral("ЛДСП-16`Белый`1")}));
        // The file as the other program left it, to compare after Cancel.
        changed = Bytes(QStringLiteral("Mater.txt"));
        Press(dialog, "OKBtn"); // the user answers No: the dialog stays
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageBox::ShownTexts().size(), 1);
        // Only the start of the warning, which names the file, is checked.
        QVERIFY(MessageBox::ShownTexts().first().startsWith(QStringLiteral("Файл \"")));
        Press(dialog, "CancelBtn");
    });
    // Cancel leaves the file exactly as the other program wrote it.
    QCOMPARE(Bytes(QStringLiteral("Mater.txt")), changed);
    // Cancel read the file again: what is on disk is now what the program holds.
    QCOMPARE(m_main->Directories().Maters.Count(), 1);
    MessageBox::ClearShown();
    // With the program now holding what is on disk, OK without changes gives no warning.
    Open("N11", [&](QDialog *dialog) { Press(dialog, "OKBtn"); });
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

void TestDirectoryEditors::itemsFollowTheDirectoriesState()
{
    // With all directories read, every directory item is enabled.
    for (const QAction *item : m_main->Menu()->DirectoryItems())
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    // Without the furniture file the reload fails.
    QVERIFY(QFile::remove(m_window->Path(QStringLiteral("Data/Furn.txt"))));
    QVERIFY(!m_main->ReloadDirectories());
    // After the failed reload every directory item is disabled.
    for (const QAction *item : m_main->Menu()->DirectoryItems())
        QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
}

void TestDirectoryEditors::withPanelsTheUserIsAskedFirst()
{
    // A panel that points at the first material puts the material directory in use by the order.
    TMyPanel panel;
    panel.Name = QStringLiteral("Полка");
    panel.Length = 500;
    panel.Width = 300;
    panel.Kol = 1;
    panel.Mater = &m_main->Directories().Maters.Item(0);
    OrderEdit edit;
    edit.Append(panel);
    // The order now holds the panel, so the material editor must first ask to close it.
    m_main->Document().Apply(edit);
    bool opened = false;
    Open("N11", [&](QDialog *dialog) {
        opened = true;
        Press(dialog, "CancelBtn");
    });
    // No answer is queued, so the question is declined and the editor does not open.
    QVERIFY(!opened); // the test answers No
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral(
                 "Перед изменением справочника необходимо закрыть заказ; заказ будет сохранен, продолжить?")});
    // Declining leaves the order with its panel.
    QCOMPARE(m_main->Order().Count(), 1);
}

void TestDirectoryEditors::schemesAreRewrittenToTheTypeLists()
{
    // d is read after ChangeDirectories, so it gives the changed type lists for the captions and
    // lines checked below.
    const ReferenceDirectories &d = m_main->Directories();
    const QString keptType = d.MaterialTypes.first();
    // Material types become three, keeping only the first. Edge types become the old second one
    // and a new one.
    QVERIFY(m_main->Document().ChangeDirectories([&](ReferenceDirectories &changed) {
        changed.MaterialTypes = {keptType, QStringLiteral("Новый тип"), QStringLiteral("Еще тип")};
        changed.EdgeTypes = {changed.EdgeTypes.at(1), QStringLiteral("Кромка")};
    }));
    // The first scheme's colour for the kept type must survive the rewrite.
    const QString keptColour = d.Shems.SchemeColour(d.Shems.Item(0).Name, keptType);
    QVERIFY(!keptColour.isEmpty());
    Open("N17", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        // Six columns: the name, three material types and two edge types.
        QCOMPARE(model->columnCount(), 6);
        QStringList captions;
        for (int k = 0; k < 6; ++k)
            captions.append(model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
        QCOMPARE(captions, QStringList{QStringLiteral("Название")} + d.MaterialTypes + d.EdgeTypes);
        // Column 3 keeps the name Field3, whatever its caption says.
        QCOMPARE(model->Field(3).name, QStringLiteral("Field3"));
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(m_window->Path(QStringLiteral("Data/Shems.txt")), &lines));
    QCOMPARE(lines.size(), d.Shems.Count());
    for (const QString &line : lines) {
        // Each scheme line has the name and then one field per type, in the order of the columns.
        const QStringList fields = line.split(u'`');
        QCOMPARE(fields.size(), 6);
        // Each type field holds the type and its colour joined by '~'.
        QCOMPARE(fields.at(1).section(u'~', 0, 0), keptType);
        // New types get an empty colour after the '~'.
        QCOMPARE(fields.at(2), QStringLiteral("Новый тип~"));
        QCOMPARE(fields.at(5), QStringLiteral("Кромка~"));
    }
    // The first scheme keeps its colour for the kept type.
    QCOMPARE(lines.first().section(u'`', 1, 1), keptType + u'~' + keptColour);
}

void TestDirectoryEditors::schemeNameRequiredAndUnique()
{
    const QByteArray before = Bytes(QStringLiteral("Shems.txt"));
    Open("N17", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        // Row 1 is given row 0's name, making a duplicate.
        model->setData(model->index(1, 0), model->Value(0, 0), Qt::EditRole);
        Press(dialog, "OKBtn");
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Дублирование названий!")});
        QVERIFY(dialog->isVisible());
        MessageBox::ClearShown();
        // An empty name is refused as a missing field.
        model->setData(model->index(1, 0), QString(), Qt::EditRole);
        Press(dialog, "OKBtn");
        QCOMPARE(MessageBox::ShownTexts(),
                 QStringList{QStringLiteral("Последние изменения не будут приняты. Введены не все поля!")});
        QVERIFY(dialog->isVisible());
        // A name of 25 characters is cut to the field's 20.
        model->setData(model->index(1, 0), QStringLiteral("Очень длинное имя схемы"), Qt::EditRole);
        // The model cuts the name to 20 characters as soon as it is set.
        QCOMPARE(model->Value(1, 0).toString(), QStringLiteral("Очень длинное имя сх"));
        Press(dialog, "CancelBtn");
    });
    // Cancel leaves the schemes file as it was.
    QCOMPARE(Bytes(QStringLiteral("Shems.txt")), before);
}

void TestDirectoryEditors::areaMarkupsLeaveBoxMarkupsFirstAndUntouched()
{
    QStringList lines;
    const QString path = m_window->Path(QStringLiteral("Data/MarkUps.txt"));
    QVERIFY(TextFile::ReadLines(path, &lines));
    lines.prepend(QStringLiteral("Доставка|По заказу|Все|500|true")); // a kind neither editor shows
    // A box markup is appended after the area markups.
    lines.append(QStringLiteral("Упаковка коробов|По коробам|Все|15|false"));
    QVERIFY(TextFile::WriteLines(path, lines));
    QVERIFY(m_main->ReloadDirectories());
    QStringList others, area;
    // Lines whose second '|' field is the area kind go to area, in file order; all others go to
    // others.
    for (const QString &line : lines)
        (line.section(u'|', 1, 1) == QStringLiteral("По площади") ? area : others).append(line);
    Open("N37", [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Наценки по материалам"));
        RecordModel *model = ModelOf(dialog);
        // The editor shows only the area markups.
        QCOMPARE(model->rowCount(), area.size());
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Тип материала"));
        // The type column offers "Все" followed by the material types.
        QCOMPARE(model->Field(1).choices, QStringList{QStringLiteral("Все")} + m_main->Directories().MaterialTypes);
        // Model column 2 is the markup value and column 3 its check box.
        model->setData(model->index(0, 2), 77.5, Qt::EditRole);
        model->setData(model->index(0, 3), Qt::Unchecked, Qt::CheckStateRole);
        Press(dialog, "OKBtn");
    });
    QStringList written;
    QVERIFY(TextFile::ReadLines(path, &written));
    // Other lines are written first and unchanged, in their order. The box line appended at the
    // end therefore now precedes the area lines.
    QCOMPARE(written.mid(0, others.size()), others);
    QStringList expectedArea = area;
    QStringList first = expectedArea.first().split(u'|');
    // Model columns 2 and 3 map to file fields 3 and 4. 77.5 is written as "77,5" and the
    // unchecked box as "false".
    first[3] = QStringLiteral("77,5");
    first[4] = QStringLiteral("false");
    expectedArea[0] = first.join(u'|');
    QCOMPARE(written.mid(others.size()), expectedArea);
}

void TestDirectoryEditors::newBoxMarkupTakesTheKind()
{
    Open("N40", [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Наценки по коробам"));
        RecordModel *model = ModelOf(dialog);
        QCOMPARE(model->Field(1).choices, QStringList{QStringLiteral("Все")} + m_main->Directories().Rules.RuleNames());
        // Last makes the last row current, so Insert places the new row before it.
        Press(dialog, "Last");
        Press(dialog, "Insert");
        const int row = static_cast<RecordEditor *>(dialog)->CurrentRow();
        model->setData(model->index(row, 0), QStringLiteral("Новая"), Qt::EditRole);
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(m_window->Path(QStringLiteral("Data/MarkUps.txt")), &lines));
    // The new line carries the box kind without the user entering it, with an empty rule, a 0
    // value and false.
    QVERIFY(lines.contains(QStringLiteral("Новая|По коробам||0|false")));
}

void TestDirectoryEditors::substitutionsHoldOneLinePerRule()
{
    const QString path = m_window->Path(QStringLiteral("Data/RSets.txt"));
    const QStringList rules = m_main->Directories().Rules.SortedRuleNames();
    // At least three rules, so rules 0 and 1 can both be checked with room for others.
    QVERIFY(rules.size() >= 3);
    // Rule 0 gets a line with an extra text, then a line for an unknown rule, then a second line
    // for rule 0.
    QVERIFY(TextFile::WriteLines(path, {rules.at(0) + QStringLiteral("|1|2|3|4|старое"),
                                        QStringLiteral("Нет такого правила|1|1|1|1|"),
                                        rules.at(0) + QStringLiteral("|600|720|560")}));
    QVERIFY(m_main->ReloadDirectories());
    Open("N34", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        // One row per rule: the unknown rule is dropped and rule 0 appears once.
        QCOMPARE(model->rowCount(), rules.size());
        // Names are cut to 30 characters.
        QCOMPARE(model->Text(0, QStringLiteral("Name")), rules.at(0).left(30));
        // Y is 720, taken from the later line for rule 0.
        QCOMPARE(model->IntValue(0, QStringLiteral("Y")), 720);
        // Rule 1 has no line, so its Y is empty.
        QVERIFY(model->Value(1, QStringLiteral("Y")).isNull());
        // Rules cannot be renamed, added or removed from this editor.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!dialog->findChild<QToolButton *>(QStringLiteral("Insert")));
        QVERIFY(!dialog->findChild<QToolButton *>(QStringLiteral("Delete")));
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    QCOMPARE(lines.size(), rules.size());
    // Rule 0 is written as 600|720|560 with its missing fourth number as 0 and an empty text, so
    // the old text is gone.
    QCOMPARE(lines.at(0), rules.at(0).left(30) + QStringLiteral("|600|720|560|0|"));
    // A rule that had no line is written with zeros.
    QCOMPARE(lines.at(1), rules.at(1).left(30) + QStringLiteral("|0|0|0|0|"));
}

void TestDirectoryEditors::substitutionSizesAreRanged()
{
    Open("N34", [&](QDialog *dialog) {
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
        RecordModel *model = ModelOf(dialog);
        // Y's column is looked up by field name.
        const QModelIndex height = model->index(0, model->Column(QStringLiteral("Y")));
        const auto type = [&](const QString &text) { TypeIntoCell(grid, height, text); };
        // Both values lie outside 0 to 100000, and both are refused with the range named.
        type(QStringLiteral("100001"));
        type(QStringLiteral("-1"));
        QCOMPARE(
            MessageBox::ShownTexts(),
            (QStringList{QStringLiteral("Значение %1 выходит за пределы от %2 до %3!").arg(100001).arg(0).arg(100000),
                         QStringLiteral("Значение %1 выходит за пределы от %2 до %3!").arg(-1).arg(0).arg(100000)}));
        // The bounds themselves are accepted: 100000 and 0.
        type(QStringLiteral("100000"));
        QCOMPARE(model->Value(0, height.column()).toInt(), 100000);
        type(QStringLiteral("0"));
        QCOMPARE(model->Value(0, height.column()).toInt(), 0);
        Press(dialog, "CancelBtn");
    });
}

void TestDirectoryEditors::colourListEditing()
{
    // A reference, so after OK it shows the program's new colour list.
    const QStringList &colours = m_main->Directories().Colours;
    const QString first = colours.first();
    Open("N13", [&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Cols"));
        QVERIFY(list);
        // Delete with no colour selected asks for a selection.
        Press(dialog, "DeleteBtn");
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Выделите цвет для удаления!")});
        MessageBox::ClearShown();
        // An existing colour is refused.
        InputBox::QueueAnswer(first);
        Press(dialog, "AddBtn");
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Такой цвет уже есть!")});
        // The upper-case form differs only in case and is accepted, so names are compared
        // case-sensitively.
        InputBox::QueueAnswer(first.toUpper());
        Press(dialog, "AddBtn");
        InputBox::QueueAnswer(QString()); // Cancel adds nothing
        Press(dialog, "AddBtn");
        MessageBox::ClearShown();
        // Three forbidden characters are typed: the backtick, '|' and '~'. One message names each
        // of them.
        InputBox::QueueAnswer(QStringLiteral("Бел`ый|~"));
        Press(dialog, "AddBtn");
        QCOMPARE(MessageBox::ShownTexts().size(), 1);
        QCOMPARE(MessageBox::ShownTexts().first().count(QStringLiteral("не должно содержать символ")), 3);
        // Only the upper-case name was added.
        QCOMPARE(list->count(), colours.size() + 1);
        QCOMPARE(list->item(list->count() - 1)->text(), first.toUpper());
        Press(dialog, "OKBtn");
    });
    // The held list and the file both end with the added colour.
    QCOMPARE(colours.last(), first.toUpper());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(m_window->Path(QStringLiteral("Data/Colors.txt")), &lines));
    QCOMPARE(lines, colours);
}

void TestDirectoryEditors::typeListEditing()
{
    const QByteArray before = Bytes(QStringLiteral("TMater.txt"));
    const QStringList types = m_main->Directories().MaterialTypes;
    Open("N14", [&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("TipMater"));
        Press(dialog, "DeleteBtn"); // nothing selected: nothing happens
        QVERIFY(MessageBox::ShownTexts().isEmpty());
        // Row 0 is selected for changing.
        list->setCurrentRow(0);
        InputBox::QueueAnswer(types.at(1));
        // Changing to another existing type is refused.
        Press(dialog, "ChangeBtn");
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Такой тип уже есть!")});
        InputBox::QueueAnswer(QStringLiteral(""));
        Press(dialog, "ChangeBtn"); // an empty name is taken when changing
        QCOMPARE(list->item(0)->text(), QString());
        // Row 1 is selected for deleting.
        list->setCurrentRow(1);
        MessageBox::ClearShown();
        Press(dialog, "DeleteBtn"); // answered No: the name stays
        QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Удалить «%1» из списка?").arg(types.at(1))});
        QCOMPARE(list->count(), types.size());
        MessageBox::QueueAnswer(QMessageBox::Yes);
        Press(dialog, "DeleteBtn");
        // With Yes queued, the type is removed from the list.
        QCOMPARE(list->count(), types.size() - 1);
        // Cancel leaves both the file and the held list as read.
        Press(dialog, "CancelBtn");
    });
    QCOMPARE(Bytes(QStringLiteral("TMater.txt")), before);
    QCOMPARE(m_main->Directories().MaterialTypes, types);
}

// F2 and Space change the selected name as a double-click does; the
// context-menu key opens the list's menu.
void TestDirectoryEditors::nameListByKeys()
{
    Open("N13", [&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Cols"));
        list->setFocus();
        list->setCurrentRow(0);
        InputBox::QueueAnswer(QStringLiteral("Алый"));
        // F2 opens the input box, which changes row 0 to the queued name.
        QTest::keyClick(list, Qt::Key_F2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Алый"));
        InputBox::QueueAnswer(QStringLiteral("Алый матовый"));
        // Space changes the name the same way.
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Алый матовый"));
        QString menu;
        // Records which popup comes and closes it with Escape.
        const WhenShown answer([&menu](QWidget *popup) {
            menu = popup->objectName();
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        // Shift+F10 is sent as the context-menu key.
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(menu, QStringLiteral("ListMenu"));
        Press(dialog, "CancelBtn");
    });
}

void TestDirectoryEditors::furnitureEmptyPriceAndWindowState()
{
    Open("N41", [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Фурнитура"));
        RecordModel *model = ModelOf(dialog);
        Press(dialog, "Insert");
        // Insert made row 0 the new row; only its name is set and the price is left empty.
        model->setData(model->index(0, 0), QStringLiteral("Петля"), Qt::EditRole);
        // The window size chosen here must be stored on OK.
        dialog->resize(611, 377);
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(m_window->Path(QStringLiteral("Data/Furn.txt")), &lines));
    // The empty price is written as 0.
    QCOMPARE(lines.first(), QStringLiteral("Петля|0"));
    Settings stored(m_window->settings.Path());
    QVERIFY(stored.Load());
    // FurnNormPos holds four comma-separated numbers, and the third minus the first gives the
    // width set, 611.
    const QStringList pos = stored.Value(SettingKeys::FurnNormPos).split(u',');
    QCOMPARE(pos.size(), 4);
    QCOMPARE(pos.at(2).toInt() - pos.at(0).toInt(), 611);
}

void TestDirectoryEditors::groovePriceTyped()
{
    Open("N21", [&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("RxCalcEdit1"));
        // The stored price is shown with a comma.
        QCOMPARE(edit->text(), QStringLiteral("35,5"));
        edit->clear();
        TypeText(edit, QStringLiteral("много"));
        Press(dialog, "OKBtn");
        // The text is refused and the dialog stays open.
        QVERIFY(dialog->isVisible());
        edit->clear();
        TypeText(edit, QStringLiteral("40.25"));
        Press(dialog, "OKBtn");
    });
    // By the end, the only message recorded is the first refusal.
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Значение \"%1\" не является числом!").arg(QStringLiteral("много"))});
    QCOMPARE(m_main->Directories().Paz.Price, 40.25);
    // The file holds the single price with a comma and a CRLF line end.
    QCOMPARE(Bytes(QStringLiteral("Paz.txt")), QByteArray("40,25\r\n"));
}

void TestDirectoryEditors::sheetRowsAreChecked_data()
{
    QTest::addColumn<QVariantList>("row"); // type, colour, length, width
    QTest::addColumn<bool>("tickAnother"); // then the texture box of the next row clicked
    QTest::addColumn<QString>("refusal");
    const QString chipboard = QStringLiteral("ЛДСП-16");
    const QString notAll = QStringLiteral("Последние изменения не будут приняты. Введены не все поля!");
    // Each row sets type, colour, length and width; null values are left unset.
    QTest::newRow("no type") << QVariantList{QVariant(), QString(), 2800, 2070} << false << notAll;
    QTest::newRow("no width") << QVariantList{chipboard, QString(), 2800, QVariant()} << false << notAll;
    // The ticked box of the next row tries to leave the incomplete new row.
    QTest::newRow("no size, a box of another row clicked")
        << QVariantList{chipboard, QString(), QVariant(), QVariant()} << true << notAll;
    // The sample already has this size for the type without a colour.
    QTest::newRow("the same size twice") << QVariantList{chipboard, QString(), 2800, 2070} << false
                                         << QStringLiteral("Дублирование размеров листов!");
    // With a colour, the same size is no duplicate.
    QTest::newRow("the size for one colour")
        << QVariantList{chipboard, QStringLiteral("Белый"), 2800, 2070} << false << QString();
    QTest::newRow("another size") << QVariantList{chipboard, QString(), 3660, 1830} << false << QString();
}

// A new first row: refused with the reason, the file as it was; or
// taken, and then what the layouts find for the material.
void TestDirectoryEditors::sheetRowsAreChecked()
{
    QFETCH(QVariantList, row);
    QFETCH(bool, tickAnother);
    QFETCH(QString, refusal);
    const QByteArray before = Bytes(QStringLiteral("Sheets.txt"));
    const int count = m_main->Directories().Sheets.Count();
    Open("NSheets", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        QCOMPARE(model->rowCount(), count);
        // The new row goes before the current one, as in the other editors.
        static_cast<RecordEditor *>(dialog)->SetCurrentRow(0);
        Press(dialog, "Insert");
        const int at = static_cast<RecordEditor *>(dialog)->CurrentRow();
        for (int column = 0; column < row.size(); ++column) {
            // Null values stand for fields left empty.
            if (!row.at(column).isNull())
                model->setData(model->index(at, column), row.at(column), Qt::EditRole);
        }
        // A change to another row stores this one first, and is refused with it.
        if (tickAnother)
            QVERIFY(!model->setData(model->index(at + 1, 4), Qt::Unchecked, Qt::CheckStateRole));
        Press(dialog, "OKBtn");
        // An accepted row closes the dialog, so nothing is left to do inside it.
        if (refusal.isEmpty())
            return;
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageBox::ShownTexts(), QStringList{refusal});
        Press(dialog, "CancelBtn");
    });
    const TSheetList &sheets = m_main->Directories().Sheets;
    if (!refusal.isEmpty()) {
        QCOMPARE(Bytes(QStringLiteral("Sheets.txt")), before);
        // A refused row changes neither the file nor the held sheets.
        QCOMPARE(sheets.Count(), count);
        return;
    }
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(sheets.Count(), count + 1);
    const TMySheet &added = sheets.Item(0);
    // The stored row holds exactly the four values set.
    QCOMPARE(QVariantList({added.NMater, added.NShem, added.Length, added.Width}), row);
    // A new row keeps the pieces' length along the sheet's and counts no stock.
    QVERIFY(added.Texture);
    QCOMPARE(added.Count, 0);
    // The new sheet is written first, and the old bytes follow unchanged.
    QVERIFY(Bytes(QStringLiteral("Sheets.txt")).endsWith(before));
    // A colour's own size adds to those of its type, never hides them.
    const auto white = sheets.SheetsFor(row.at(0).toString(), QStringLiteral("Белый"));
    // Two sizes are found for white in both accepted rows, given the sample's one size for the
    // type: a colour's own size together with the type's, or the new colourless size together with
    // the old one.
    QCOMPARE(white.size(), 2);
}

// A folder without a sheet directory: the editor opens empty, Cancel makes
// no file, and OK writes the first sheet.
void TestDirectoryEditors::sheetsWithoutAFile()
{
    const QString path = m_window->Path(QStringLiteral("Data/Sheets.txt"));
    QVERIFY(QFile::remove(path));
    QVERIFY(m_main->ReloadDirectories());
    QCOMPARE(m_main->Directories().Sheets.Count(), 0);
    // Cancel and then OK, each with nothing entered.
    for (const char *button : {"CancelBtn", "OKBtn"}) {
        Open("NSheets", [&](QDialog *dialog) {
            QCOMPARE(ModelOf(dialog)->rowCount(), 0);
            Press(dialog, button);
        });
        // Neither button creates the file when no sheet was entered.
        QVERIFY(!QFile::exists(path));
    }
    Open("NSheets", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        Press(dialog, "Insert");
        // Type, empty colour, length, width, texture off and count 12.
        const QVariantList values{QStringLiteral("ДВП"), QString(), 2745, 1700, false, 12};
        for (int column = 0; column < values.size(); ++column)
            model->setData(model->index(0, column), values.at(column), Qt::EditRole);
        Press(dialog, "OKBtn");
    });
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    // false is written as 0 and the empty colour as two adjacent backticks.
    QCOMPARE(lines, QStringList{QStringLiteral("ДВП``2745`1700`0`12")});
}

void TestDirectoryEditors::stockEditorsKeepTheOrderOpen_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("sheets") << QStringLiteral("NSheets");
    QTest::newRow("offcuts") << QStringLiteral("NOffcuts");
}

// No panel points into the stock: its editors neither ask to close the
// order nor touch it or its undo history, and still hold the folder.
void TestDirectoryEditors::stockEditorsKeepTheOrderOpen()
{
    QFETCH(QString, item);
    TMyPanel panel;
    panel.Name = QStringLiteral("Полка");
    panel.Length = 500;
    panel.Width = 300;
    panel.Kol = 1;
    panel.Mater = &m_main->Directories().Maters.Item(0);
    OrderEdit edit;
    edit.Append(panel);
    // The order now holds a panel, which the material editor would ask about.
    m_main->Document().Apply(edit);
    const QString folder = m_window->Path(QStringLiteral("Data"));
    bool locked = false;
    Open(item.toLatin1().constData(), [&](QDialog *dialog) {
        FolderLock other(folder);
        // Inside the editor, a second lock fails because another holds the folder, showing that
        // the editor holds it.
        locked = !other.TryLock() && other.HeldByOther();
        Press(dialog, "OKBtn");
    });
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QVERIFY(locked);
    // The order still has its panel and stays unsaved.
    QCOMPARE(m_main->Order().Count(), 1);
    QVERIFY(!m_main->Document().IsSaved());
}

// A new offcut: the columns of the directory, one offcut put into stock
// today by default; a date that is no date is refused with the reason.
void TestDirectoryEditors::offcutRowsAreWrittenAndChecked()
{
    const QString path = m_window->Path(QStringLiteral("Data/Offcuts.txt"));
    // The sample has no offcut file.
    QVERIFY(!QFile::exists(path));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    Open("NOffcuts", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        QStringList captions;
        for (int k = 0; k < model->columnCount(); ++k)
            captions.append(model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
        QCOMPARE(captions, (QStringList{QStringLiteral("Тип материала"), QStringLiteral("Цвет"),
                                        QStringLiteral("Длина"), QStringLiteral("Ширина"), QStringLiteral("Количество"),
                                        QStringLiteral("Заказ"), QStringLiteral("Дата")}));
        Press(dialog, "Insert");
        // A new offcut defaults to a count of 1 and today's date.
        QCOMPARE(model->data(model->index(0, 4), Qt::EditRole).toInt(), 1);
        QCOMPARE(model->data(model->index(0, 6), Qt::EditRole).toString(), today);
        // 31.02 is no date and must be refused on OK.
        const QVariantList values{QStringLiteral("ЛДСП"),  QStringLiteral("Белый"),     980, 376, 2,
                                  QStringLiteral("Кухня"), QStringLiteral("31.02.2026")};
        for (int column = 0; column < values.size(); ++column)
            model->setData(model->index(0, column), values.at(column), Qt::EditRole);
        // A backtick would end the field in the file.
        TypeIntoCell(dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1")), model->index(0, 5),
                     QStringLiteral("Кух`ня"));
        QCOMPARE(MessageBox::ShownTexts().size(), 1);
        QVERIFY2(
            MessageBox::ShownTexts().first().contains(QStringLiteral("Поле «Заказ» не должно содержать символ \"`\"")),
            qPrintable(MessageBox::ShownTexts().first()));
        // The refused text leaves the earlier value in the field.
        QCOMPARE(model->data(model->index(0, 5), Qt::EditRole).toString(), QStringLiteral("Кухня"));
        MessageBox::ClearShown();
        Press(dialog, "OKBtn");
        QVERIFY(dialog->isVisible());
        // The refusal text comes from TOffcuts::BadDate with the date filled in.
        QCOMPARE(MessageBox::ShownTexts(), QStringList{TOffcuts::BadDate.arg(QStringLiteral("31.02.2026"))});
        model->setData(model->index(0, 6), QStringLiteral("01.12.2026"), Qt::EditRole);
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    // The offcut line is written in column order, separated by backticks.
    QCOMPARE(lines, QStringList{QStringLiteral("ЛДСП`Белый`980`376`2`Кухня`01.12.2026")});
    QCOMPARE(m_main->Directories().Offcuts.Count(), 1);
    // The date is read as dd.MM.yyyy.
    QCOMPARE(m_main->Directories().Offcuts.Item(0).Date, QDate(2026, 12, 1));
}

// An offcut recorded from an order of a long file name keeps the whole name
// when the stock is edited and saved.
void TestDirectoryEditors::offcutKeepsItsOrdersWholeName()
{
    const QString path = m_window->Path(QStringLiteral("Data/Offcuts.txt"));
    const QString order =
        QStringLiteral("Кухня угловая с островом и пеналами для семьи Константинопольских-Преображенских, "
                       "второй этаж, вариант третий, согласованный");
    // Over 100 characters, so any cut at a shorter length would show.
    QVERIFY(order.size() > 100);
    const QString line = QStringLiteral("ЛДСП`Белый`980`376`2`%1`01.12.2026").arg(order);
    QVERIFY(TextFile::WriteLines(path, {line}));
    QVERIFY(m_main->ReloadDirectories());
    Open("NOffcuts", [&](QDialog *dialog) {
        RecordModel *model = ModelOf(dialog);
        // The editor shows the whole name.
        QCOMPARE(model->data(model->index(0, 5), Qt::DisplayRole).toString(), order);
        // Only the count is changed.
        model->setData(model->index(0, 4), 3, Qt::EditRole);
        Press(dialog, "OKBtn");
    });
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    // The line is written back with the whole name and the new count.
    QCOMPARE(lines, QStringList{QStringLiteral("ЛДСП`Белый`980`376`3`%1`01.12.2026").arg(order)});
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDirectoryEditors)
#include "tst_directoryeditors.moc"
