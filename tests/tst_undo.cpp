#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "core/settings/FileFolders.h"
#include "core/settings/StoredCsvColumns.h"
#include "gui/shell/MainMenu.h"
#include "gui/interchange/CsvColumnsDialog.h"
#include "gui/order/OrderTree.h"
#include "gui/rules/BoxBuffer.h"
#include "gui/rules/BoxesTab.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Undo and redo in the window: the tree, the totals and the saved file
// follow every step back and forth. The tree follows a row at a time:
// adding, changing and deleting a panel, and undoing and redoing that, touch
// the panel's row only.
class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void addThreeUndoTwiceRedoOnce();
    void unfoldingIsOneStep();
    void undoingEverythingAfterOpeningSavesTheOpenedFile();
    void newOrderStartsAFreshHistory();
    void editTouchesOneRowBothWays_data();
    void editTouchesOneRowBothWays();
    void boxWithAPanelAddedLaterComesBackWhole();
    void csvImportIsOneStep();
    void csvRowsTheCatalogueLacks_data();
    void csvRowsTheCatalogueLacks();
    void csvColumnsMatchedOnce();
    void csvColumnsCancelled();

private:
    // What the user sees of the order, and the file it saves to.
    struct Seen
    {
        QStringList tree;
        QString price;
        QByteArray file;
        bool operator==(const Seen &other) const = default;
    };

    void Start(const QString &data);
    template <typename T>
    T *Find(const char *name) const
    {
        return m_window->Find<T>(name);
    }
    void Describe(const QString &name);
    void Trigger(const char *action) { m_main->Menu()->Action(QString::fromLatin1(action))->trigger(); }
    // As read: the underlined letter of Alt is no part of the words.
    QString Caption(const char *action) const
    {
        return m_main->Menu()->Action(QString::fromLatin1(action))->text().remove(u'&');
    }
    bool Enabled(const char *action) const { return m_main->Menu()->Action(QString::fromLatin1(action))->isEnabled(); }
    Seen Look();
    void OpenFixture();
    static QByteArray Bytes(const QString &path);
    // Writes the cut list into the window's folder and imports it from the menu.
    void ImportCsv(const QString &text);
    static QString Fixture(const QString &name) { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }

    std::unique_ptr<WindowFixture> m_window;
    TMain *m_main = nullptr;
};

namespace {

// Every change a model announces, as "inserted", "removed" or "changed",
// the parent's text (empty at the top) and the row; a reset or a new layout
// as such, so that a test sees that the rows were not rebuilt.
class Touches
{
public:
    explicit Touches(const QAbstractItemModel *model)
    {
        const auto add = [this](const char *kind, const QModelIndex &parent, int first, int last) {
            for (int row = first; row <= last; ++row)
                seen.append(Touch(QString::fromLatin1(kind), parent.data().toString(), row));
        };
        QObject::connect(
            model, &QAbstractItemModel::rowsInserted, &m_context,
            [add](const QModelIndex &parent, int first, int last) { add("inserted", parent, first, last); });
        QObject::connect(
            model, &QAbstractItemModel::rowsRemoved, &m_context,
            [add](const QModelIndex &parent, int first, int last) { add("removed", parent, first, last); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [add](const QModelIndex &from, const QModelIndex &to) {
                             add("changed", from.parent(), from.row(), to.row());
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context,
                         [this] { seen.append(QStringLiteral("reset")); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_context,
                         [this] { seen.append(QStringLiteral("layout")); });
    }

    static QString Touch(const QString &kind, const QString &parent, int row)
    {
        return kind + u'|' + parent + u'|' + QString::number(row);
    }

    QStringList seen;

private:
    QObject m_context;
};

} // namespace

void TestUndo::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestUndo::cleanup()
{
    m_window.reset();
}

void TestUndo::Start(const QString &data)
{
    m_window = std::make_unique<WindowFixture>(data);
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

void TestUndo::Describe(const QString &name)
{
    auto *schemes = Find<QComboBox>("Schems");
    schemes->setCurrentIndex(schemes->findText(QStringLiteral("Кухня")));
    auto *types = Find<QComboBox>("Mat");
    types->setCurrentIndex(types->findText(QStringLiteral("ЛДСП")));
    auto *field = Find<QLineEdit>("PName");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, name);
    Find<QSpinBox>("Dlina")->setValue(600 + name.size());
    Find<QSpinBox>("Shir")->setValue(400);
    Find<QLineEdit>("PDescr")->clear();
}

QByteArray TestUndo::Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestUndo::Seen TestUndo::Look()
{
    Seen seen;
    const QAbstractItemModel *rows = m_main->Tree()->model();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex node = rows->index(i, 0);
        seen.tree.append(node.data().toString());
        for (int j = 0; j < rows->rowCount(node); ++j)
            seen.tree.append(QStringLiteral("  ") + rows->index(j, 0, node).data().toString());
    }
    seen.price = Find<QLabel>("LPrice")->text();
    const QString path = m_window->Path(QStringLiteral("look.zk3"));
    if (m_main->Document().Save(path))
        seen.file = Bytes(path);
    return seen;
}

void TestUndo::addThreeUndoTwiceRedoOnce()
{
    Start(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    QVERIFY(!Enabled("Undo"));
    QVERIFY(!Enabled("Redo"));
    QCOMPARE(Caption("Undo"), QStringLiteral("Отменить"));
    QList<Seen> steps{Look()};
    for (const QString &name : {QStringLiteral("Бок"), QStringLiteral("Дно"), QStringLiteral("Крышка")}) {
        Describe(name);
        QTest::mouseClick(Find<QWidget>("SpeedButton5"), Qt::LeftButton);
        steps.append(Look());
    }
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(steps.last().tree, (QStringList{QStringLiteral("Бок"), QStringLiteral("Дно"), QStringLiteral("Крышка")}));
    QVERIFY(steps.at(1).price != steps.at(2).price);
    QCOMPARE(Caption("Undo"), QStringLiteral("Отменить: добавление панели «Крышка»"));

    Trigger("Undo");
    QCOMPARE(Look(), steps.at(2));
    Trigger("Undo");
    QCOMPARE(Look(), steps.at(1));
    QCOMPARE(Caption("Redo"), QStringLiteral("Повторить: добавление панели «Дно»"));
    Trigger("Redo");
    QCOMPARE(Look(), steps.at(2));
    QCOMPARE(Caption("Undo"), QStringLiteral("Отменить: добавление панели «Дно»"));
    QCOMPARE(Caption("Redo"), QStringLiteral("Повторить: добавление панели «Крышка»"));
    QCOMPARE(m_main->Menu()->Action(QStringLiteral("Redo"))->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
}

void TestUndo::unfoldingIsOneStep()
{
    Start(QStringLiteral(RALVEX_SAMPLE_DATA));
    m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    const Seen empty = Look();
    m_main->Boxes()->Buffer()->SetLines(
        {QStringLiteral("*|первый|Белая|Ящик|150|400|450|1|0|Бок ящика, 2|Дно ящика, 1|"),
         QStringLiteral("Кухня|третий|Бук|Тумба напольная|820|600|560|2|1|Бок, 2|Полка, 1|")});
    QTest::mouseClick(Find<QWidget>("BufferUnfold"), Qt::LeftButton);
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    const Seen unfolded = Look();
    QCOMPARE(m_main->Order().Count(), 4);
    QCOMPARE(unfolded.tree.size(), 6);
    QCOMPARE(Caption("Undo"), QStringLiteral("Отменить: раскладка буфера на панели"));

    Trigger("Undo");
    QCOMPARE(Look(), empty);
    QCOMPARE(m_main->Order().Count(), 0);
    QVERIFY(!Enabled("Undo"));
    Trigger("Redo");
    QCOMPARE(Look(), unfolded);
}

void TestUndo::OpenFixture()
{
    const QString path = m_window->Path(QStringLiteral("Кухня.zk3"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), path));
    FileDialog::QueueAnswer(path);
    Trigger("N2");
}

void TestUndo::undoingEverythingAfterOpeningSavesTheOpenedFile()
{
    Start(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    OpenFixture();
    const QString path = m_window->Path(QStringLiteral("Кухня.zk3"));
    const Seen opened = Look();
    QCOMPARE(opened.file, Bytes(path));

    OrderTree *tree = m_main->Tree();
    tree->setCurrentIndex(tree->model()->index(1, 0)); // Полка
    Describe(QStringLiteral("Полка широкая"));
    Trigger("N25");
    QCOMPARE(tree->model()->index(1, 0).data().toString(), QStringLiteral("Полка широкая"));
    Describe(QStringLiteral("Дверь"));
    Trigger("N22");
    tree->setCurrentIndex(tree->model()->index(0, 0)); // Тумба 1
    MessageBox::QueueAnswer(QMessageBox::Yes);
    Trigger("N23");
    QCOMPARE(m_main->Order().Count(), 2);
    QVERIFY(!m_main->Document().IsSaved());

    int steps = 0;
    while (Enabled("Undo")) {
        Trigger("Undo");
        ++steps;
    }
    QCOMPARE(steps, 3);
    QVERIFY(m_main->Document().IsSaved());
    Trigger("N3");
    QCOMPARE(Bytes(path), Bytes(Fixture(QStringLiteral("order.zk3"))));
    QCOMPARE(Look(), opened);
}

void TestUndo::newOrderStartsAFreshHistory()
{
    Start(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    Describe(QStringLiteral("Бок"));
    Trigger("N22");
    QVERIFY(Enabled("Undo"));
    MessageBox::QueueAnswer(QMessageBox::No); // the unsaved panel is dropped
    Trigger("N16");
    QVERIFY(!Enabled("Undo"));
    QVERIFY(!Enabled("Redo"));
}

void TestUndo::editTouchesOneRowBothWays_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    const QString box = QStringLiteral("Тумба 1 [Кухня 600]");
    QTest::newRow("add a loose panel") << "add loose"
                                       << "inserted" << QString() << 2;
    QTest::newRow("add a panel to a box") << "add to box"
                                          << "inserted" << box << 2;
    QTest::newRow("change a loose panel") << "change loose"
                                          << "changed" << QString() << 1;
    QTest::newRow("change a box's panel") << "change in box"
                                          << "changed" << box << 1;
    QTest::newRow("delete a loose panel") << "delete loose"
                                          << "removed" << QString() << 1;
    QTest::newRow("delete a box's panel") << "delete in box"
                                          << "removed" << box << 0;
    QTest::newRow("delete a box") << "delete box"
                                  << "removed" << QString() << 0;
}

// The order: box "Тумба 1 [Кухня 600]" with "Бок [2]" and "Дно [1]", then
// the loose panel "Полка [дверь [левая]]"; the box is open in the view and
// stays open.
void TestUndo::editTouchesOneRowBothWays()
{
    QFETCH(QString, edit);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(int, row);
    Start(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    OpenFixture();
    OrderTree *tree = m_main->Tree();
    const QAbstractItemModel *rows = tree->model();
    QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QPersistentModelIndex box = rows->index(0, 0);
    tree->expand(box);
    const Seen before = Look();
    QCOMPARE(before.tree.size(), 4);

    auto touches = std::make_unique<Touches>(rows);
    if (edit.startsWith(u"add")) {
        Describe(QStringLiteral("Крышка"));
        auto *boxes = Find<QComboBox>("krbList");
        boxes->setCurrentIndex(edit == u"add loose" ? 0 : boxes->findText(QStringLiteral("Тумба 1")));
        Trigger("N22");
    } else if (edit.startsWith(u"change")) {
        tree->setCurrentIndex(edit == u"change loose" ? rows->index(1, 0) : rows->index(1, 0, box));
        Describe(QStringLiteral("Стенка"));
        Trigger("N25");
    } else {
        tree->setCurrentIndex(edit == u"delete loose" ? rows->index(1, 0)
                              : edit == u"delete box" ? QModelIndex(box)
                                                      : rows->index(0, 0, box));
        MessageBox::QueueAnswer(QMessageBox::Yes);
        Trigger("N23");
    }
    QCOMPARE(MessageBox::ShownTexts().size(), edit.startsWith(u"delete") ? 1 : 0);
    const QString done = Touches::Touch(kind, parent, row);
    QCOMPARE(touches->seen, QStringList{done});
    const Seen after = Look();
    const int rowsGone = edit == u"delete box" ? 3 : 1;
    QCOMPARE(after.tree.size() - before.tree.size(), kind == u"inserted" ? 1 : kind == u"changed" ? 0 : -rowsGone);
    QVERIFY(after.tree != before.tree);

    const QString undone = kind == u"inserted"  ? QStringLiteral("removed")
                           : kind == u"removed" ? QStringLiteral("inserted")
                                                : kind;
    for (int round = 0; round < 2; ++round) {
        touches = std::make_unique<Touches>(rows);
        Trigger("Undo");
        QCOMPARE(touches->seen, QStringList{Touches::Touch(undone, parent, row)});
        QCOMPARE(Look(), before);
        touches = std::make_unique<Touches>(rows);
        Trigger("Redo");
        QCOMPARE(touches->seen, QStringList{done});
        QCOMPARE(Look(), after);
        QCOMPARE(tree->isExpanded(box), edit != u"delete box");
    }
}

// A box whose panels are not neighbours in the list goes out in two runs
// and comes back in two, rows and all, without the tree being laid out anew.
void TestUndo::boxWithAPanelAddedLaterComesBackWhole()
{
    Start(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    OpenFixture();
    Describe(QStringLiteral("Крышка"));
    auto *boxes = Find<QComboBox>("krbList");
    boxes->setCurrentIndex(boxes->findText(QStringLiteral("Тумба 1")));
    Trigger("N22");
    OrderTree *tree = m_main->Tree();
    const QAbstractItemModel *rows = tree->model();
    QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Seen before = Look();
    QCOMPARE(before.tree, (QStringList{QStringLiteral("Тумба 1 [Кухня 600]"), QStringLiteral("  Бок [2]"),
                                       QStringLiteral("  Дно [1]"), QStringLiteral("  Крышка"),
                                       QStringLiteral("Полка [дверь [левая]]")}));
    tree->setCurrentIndex(rows->index(0, 0));
    MessageBox::QueueAnswer(QMessageBox::Yes);
    Trigger("N23");
    const Seen after = Look();
    QCOMPARE(after.tree, QStringList{QStringLiteral("Полка [дверь [левая]]")});

    Touches touches(rows);
    Trigger("Undo");
    QCOMPARE(Look(), before);
    Trigger("Redo");
    QCOMPARE(Look(), after);
    Trigger("Undo");
    QCOMPARE(Look(), before);
    QVERIFY(!touches.seen.contains(QStringLiteral("reset")));
    QVERIFY(!touches.seen.contains(QStringLiteral("layout")));
}

void TestUndo::ImportCsv(const QString &text)
{
    const QString path = m_window->Path(QStringLiteral("список.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    FileDialog::QueueAnswer(path);
    Trigger("NCsvImport");
}

void TestUndo::csvImportIsOneStep()
{
    Start(QStringLiteral(RALVEX_SAMPLE_DATA));
    const Seen empty = Look();
    ImportCsv(QStringLiteral("Название;Короб;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                             "Бок;К1;720;560;2;ЛДСП-16;Бук\r\n"
                             "Дно;К1;500;560;1;лдсп-16;бук\r\n"
                             ";;500;300;3;ЛДСП-16;Белый\r\n"));
    QVERIFY2(MessageBox::ShownTexts().isEmpty(), qPrintable(MessageBox::ShownTexts().join(u'\n')));
    const Seen imported = Look();
    QCOMPARE(m_main->Order().Count(), 3);
    QCOMPARE(imported.tree, (QStringList{QStringLiteral("К1"), QStringLiteral("  Бок"), QStringLiteral("  Дно"),
                                         QStringLiteral("1")}));
    QVERIFY(imported.price != empty.price);
    QCOMPARE(Caption("Undo"), QStringLiteral("Отменить: импорт из CSV «список.csv»"));
    QCOMPARE(m_main->Folders().Folder(FileKind::Csv),
             QFileInfo(m_window->Path(QStringLiteral("список.csv"))).absolutePath());

    Trigger("Undo");
    QCOMPARE(Look(), empty);
    QVERIFY(!Enabled("Undo"));
    QVERIFY(m_main->Document().IsSaved());
    Trigger("Redo");
    QCOMPARE(Look(), imported);
}

void TestUndo::csvRowsTheCatalogueLacks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("added");
    QTest::newRow("import the others") << int(QMessageBox::Yes) << 2;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << 0;
}

// Every missing name is listed in one message, with its line.
void TestUndo::csvRowsTheCatalogueLacks()
{
    QFETCH(int, answer);
    QFETCH(int, added);
    Start(QStringLiteral(RALVEX_SAMPLE_DATA));
    const Seen empty = Look();
    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    ImportCsv(QStringLiteral("Название;Длина, мм;Ширина, мм;Количество;Материал;Цвет;Торцовка 1\r\n"
                             "Бок;720;560;2;ЛДСП-16;Бук;\r\n"
                             "Дно;500;560;1;ЛДСП 18;Графит;\r\n"
                             "Полка;500;300;3;ЛДСП-16;Белый;\r\n"
                             "Крышка;600;560;1;ЛДСП-16;Бук;ПВХ-9 Бук\r\n"));
    const QStringList shown = MessageBox::ShownTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("строка 3: нет материала «ЛДСП 18 Графит»\n"
                                                   "строка 5: нет торцовки «ПВХ-9 Бук» («Торцовка 1»)")),
             qPrintable(shown.first()));
    QVERIFY(shown.first().endsWith(QStringLiteral("Импортировать остальные строки (2)?")));
    QCOMPARE(m_main->Order().Count(), added);
    if (added == 0) {
        QCOMPARE(Look(), empty);
        QVERIFY(!Enabled("Undo"));
        return;
    }
    QCOMPARE(Look().tree, (QStringList{QStringLiteral("Бок"), QStringLiteral("Полка")}));
    Trigger("Undo");
    QCOMPARE(Look(), empty);
}

namespace {

const QString EnglishHeader = QStringLiteral("Name,Qty,Length,Width,Material,Colour\r\n");

// The drop-down beside the column's label, set to the file's header.
void Choose(QWidget *dialog, const QString &column, const QString &header)
{
    for (auto *label : dialog->findChildren<QLabel *>()) {
        if (label->text().remove(u'&') != column)
            continue;
        auto *choice = qobject_cast<QComboBox *>(label->buddy());
        QVERIFY2(choice, qPrintable(column));
        choice->setCurrentIndex(choice->findText(header));
        QCOMPARE(choice->currentText(), header);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no label ") + column));
}

} // namespace

// A list with English headers: the user says once which column is which,
// and the next list with that header row goes in without the question.
void TestUndo::csvColumnsMatchedOnce()
{
    Start(QStringLiteral(RALVEX_SAMPLE_DATA));
    bool okWaited = false;
    {
        const WhenShown answer(CsvColumnsDialog::staticMetaObject, [&okWaited](QWidget *dialog) {
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"));
            Choose(dialog, QStringLiteral("Длина, мм"), QStringLiteral("Length"));
            Choose(dialog, QStringLiteral("Ширина, мм"), QStringLiteral("Width"));
            okWaited = !ok->isEnabled();
            Choose(dialog, QStringLiteral("Количество"), QStringLiteral("Width"));
            okWaited = okWaited && !ok->isEnabled();
            Choose(dialog, QStringLiteral("Количество"), QStringLiteral("Qty"));
            okWaited = okWaited && ok->isEnabled();
            Choose(dialog, QStringLiteral("Название"), QStringLiteral("Name"));
            Choose(dialog, QStringLiteral("Материал"), QStringLiteral("Material"));
            Choose(dialog, QStringLiteral("Цвет"), QStringLiteral("Colour"));
            ok->click();
        });
        ImportCsv(EnglishHeader + QStringLiteral("Side,2,720,560,ЛДСП-16,Бук\r\n"));
    }
    QVERIFY(okWaited);
    QVERIFY2(MessageBox::ShownTexts().isEmpty(), qPrintable(MessageBox::ShownTexts().join(u'\n')));
    QCOMPARE(m_main->Order().Count(), 1);
    const TMyPanel &side = m_main->Order().Item(0);
    QCOMPARE(side.Name, QStringLiteral("Side"));
    QCOMPARE(side.Length, 720);
    QCOMPARE(side.Width, 560);
    QCOMPARE(side.Kol, 2);
    QVERIFY(side.Mater && side.Mater->Key() == QStringLiteral("ЛДСП-16|Бук"));

    Settings stored(m_window->Path(QStringLiteral("Ralvex3.ini")));
    QVERIFY(stored.Load().IsOk());
    QStringList header = EnglishHeader.trimmed().split(u',');
    QCOMPARE(StoredCsvColumns::Load(stored, header).value(QStringLiteral("Ширина, мм")), 3);

    {
        const WhenShown none(
            CsvColumnsDialog::staticMetaObject, [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); },
            WhenShown::Expect::MaybeNone);
        ImportCsv(EnglishHeader + QStringLiteral("Shelf,3,500,300,ДВП,Белый\r\n"));
        QVERIFY(!none.Came());
    }
    QCOMPARE(m_main->Order().Count(), 2);
    const TMyPanel &shelf = m_main->Order().Item(1);
    QCOMPARE(QStringList({shelf.Name, QString::number(shelf.Length), QString::number(shelf.Width)}),
             QStringList({QStringLiteral("Shelf"), QStringLiteral("500"), QStringLiteral("300")}));
}

void TestUndo::csvColumnsCancelled()
{
    Start(QStringLiteral(RALVEX_SAMPLE_DATA));
    const Seen empty = Look();
    {
        const WhenShown cancel(CsvColumnsDialog::staticMetaObject, [](QWidget *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        ImportCsv(EnglishHeader + QStringLiteral("Side,2,720,560,ЛДСП-16,Бук\r\n"));
    }
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(Look(), empty);
    QVERIFY(!Enabled("Undo"));
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
