/*
 * Checks that each edit of the order reaches the tree's model as one row-level signal, and that
 * undo and redo send back the mirror signal. init opens a fixture order by queuing its path for
 * the file dialog and expands its box. Each data row then selects a tree row, fills the panel form
 * through Describe and triggers a menu action, while a Watch created just before the action
 * records what the model announced. Rows flattens the two-level tree into indented texts, so the
 * whole tree can be compared before the edit, after it and across two undo/redo rounds.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "app/MainMenu.h"
#include "app/OrderTree.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// The order tree follows the order a row at a time: adding, changing and
// deleting a panel touch that panel's row only, and undoing and redoing the
// step bring the rows back as they were, the view's open boxes included.
class TestOrderTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void editTouchesOneRow_data();
    void editTouchesOneRow();

private:
    // One change of the model as a view sees it: "inserted", "removed" or
    // "changed", the parent's text (empty at the top) and the row.
    static QString Touch(const QString &kind, const QString &parent, int row)
    {
        // Joining with pipes turns each touch into one string, so a whole list of touches compares
        // with a single QCOMPARE; for example Touch("inserted", "", 2) gives "inserted||2".
        return kind + u'|' + parent + u'|' + QString::number(row);
    }
    class Watch;

    template <typename T>
    T *Find(const char *name) const
    {
        return m_window->Find<T>(name);
    }
    // Fills the form with a fixed scheme, material and size of 600 by 400 and an empty
    // description, so the edits differ only in the name and the box.
    void Describe(const QString &name, const QString &box);
    // With child below zero the top-level row is selected; otherwise the child row under that
    // top-level row is selected.
    void Select(int top, int child = -1);
    // Triggers the menu action with that object name; the checks right after a call expect its
    // effects to be done once trigger returns.
    void Trigger(const char *action) { m_main->Menu()->Action(QString::fromLatin1(action))->trigger(); }
    QStringList Rows() const;

    // Owned here and reset in cleanup, so each test function starts with a new window.
    std::unique_ptr<WindowFixture> m_window;
    // Both pointers point into the window owned by m_window and are only valid between init and
    // cleanup.
    TMain *m_main = nullptr;
    OrderTree *m_tree = nullptr;
};

// Records every change the model announces; a reset or a new layout is
// recorded as such, so that a test sees that the rows were not rebuilt.
class TestOrderTree::Watch
{
public:
    explicit Watch(const QAbstractItemModel *model)
    {
        // An invalid top-level parent yields an empty QVariant and so an empty text, which is why
        // loose panels are recorded with an empty parent field.
        const auto parentText = [](const QModelIndex &parent) { return parent.data().toString(); };
        // Every connection uses m_context as its context object, so destroying a Watch disconnects
        // it and replacing the unique_ptr stops the old recorder.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this, parentText](const QModelIndex &parent, int first, int last) {
                             // A range is expanded to one entry per row, so a two-row insert
                             // records two touches and fails a one-touch expectation.
                             for (int row = first; row <= last; ++row)
                                 touches.append(Touch(QStringLiteral("inserted"), parentText(parent), row));
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this, parentText](const QModelIndex &parent, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 touches.append(Touch(QStringLiteral("removed"), parentText(parent), row));
                         });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this, parentText](const QModelIndex &from, const QModelIndex &to) {
                             // Only rows are counted; the columns of the changed range and the
                             // parent of the last index are ignored.
                             for (int row = from.row(); row <= to.row(); ++row)
                                 touches.append(Touch(QStringLiteral("changed"), parentText(from.parent()), row));
                         });
        // A reset or a layout change is recorded as a bare word, so a model that rebuilt its rows
        // fails the comparison with the single row touch.
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context,
                         [this] { touches.append(QStringLiteral("reset")); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_context,
                         [this] { touches.append(QStringLiteral("layout")); });
    }

    QStringList touches;

private:
    // A plain QObject used only as the context of the connections above.
    QObject m_context;
};

void TestOrderTree::initTestCase()
{
    // Test mode sends standard writable locations to test directories, so settings the window
    // writes never reach the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// The order: box "Тумба 1 [Кухня 600]" with "Бок [2]" and "Дно [1]", then
// the loose panel "Полка [дверь [левая]]"; the box is open.
void TestOrderTree::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
    m_tree = m_main->Tree();
    // The answer is queued before the action is triggered, so the file dialog returns this path
    // without asking.
    FileDialog::QueueAnswer(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    Trigger("N2");
    QCOMPARE(Rows(), (QStringList{QStringLiteral("Тумба 1 [Кухня 600]"), QStringLiteral("  Бок [2]"),
                                  QStringLiteral("  Дно [1]"), QStringLiteral("Полка [дверь [левая]]")}));
    // The box is expanded so the test can check that undo and redo keep it open.
    m_tree->expand(m_tree->model()->index(0, 0));
}

void TestOrderTree::cleanup()
{
    m_window.reset();
}

void TestOrderTree::Describe(const QString &name, const QString &box)
{
    auto *schemes = Find<QComboBox>("Schems");
    // findText gives -1 for a missing item, and setCurrentIndex(-1) leaves the combo with no
    // selection.
    schemes->setCurrentIndex(schemes->findText(QStringLiteral("Кухня")));
    auto *types = Find<QComboBox>("Mat");
    types->setCurrentIndex(types->findText(QStringLiteral("ЛДСП")));
    auto *field = Find<QLineEdit>("PName");
    field->setFocus();
    field->selectAll();
    // Backspace over the selected text empties the field through key events, so the form reacts as
    // it would to typing.
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, name);
    Find<QSpinBox>("Dlina")->setValue(600);
    Find<QSpinBox>("Shir")->setValue(400);
    Find<QLineEdit>("PDescr")->clear();
    auto *boxes = Find<QComboBox>("krbList");
    // An empty box picks the first item of the list; otherwise the item is found by its exact
    // text.
    boxes->setCurrentIndex(box.isEmpty() ? 0 : boxes->findText(box));
}

void TestOrderTree::Select(int top, int child)
{
    const QAbstractItemModel *rows = m_tree->model();
    // For child 1 and top 0 this is the second panel under the box.
    const QModelIndex index = child < 0 ? rows->index(top, 0) : rows->index(child, 0, rows->index(top, 0));
    QVERIFY(index.isValid());
    m_tree->setCurrentIndex(index);
}

QStringList TestOrderTree::Rows() const
{
    const QAbstractItemModel *rows = m_tree->model();
    QStringList texts;
    // Only two levels are walked; with the fixture order this yields four strings, children
    // indented by two spaces.
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex node = rows->index(i, 0);
        texts.append(node.data().toString());
        for (int j = 0; j < rows->rowCount(node); ++j)
            texts.append(QStringLiteral("  ") + rows->index(j, 0, node).data().toString());
    }
    return texts;
}

void TestOrderTree::editTouchesOneRow_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    const QString box = QStringLiteral("Тумба 1 [Кухня 600]");
    // The new loose panel is expected at top-level row 2, after the box and the loose panel
    // already there.
    QTest::newRow("add a loose panel") << "add loose" << "inserted" << QString() << 2;
    // The box already has two panels, so the added one is expected at row 2 under it.
    QTest::newRow("add a panel to a box") << "add to box" << "inserted" << box << 2;
    QTest::newRow("change a loose panel") << "change loose" << "changed" << QString() << 1;
    QTest::newRow("change a box's panel") << "change in box" << "changed" << box << 1;
    QTest::newRow("delete a loose panel") << "delete loose" << "removed" << QString() << 1;
    // Deleting the box's first panel touches row 0 of the box; deleting the box itself touches
    // top-level row 0.
    QTest::newRow("delete a box's panel") << "delete in box" << "removed" << box << 0;
    QTest::newRow("delete a box") << "delete box" << "removed" << QString() << 0;
}

void TestOrderTree::editTouchesOneRow()
{
    QFETCH(QString, edit);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(int, row);
    // The tester checks the model's consistency throughout the test and reports any breach as a
    // QtTest failure.
    QAbstractItemModelTester tester(m_tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = Rows();
    // A persistent index follows the box row through inserts and removes, and becomes invalid once
    // the box row is removed.
    const QPersistentModelIndex box = m_tree->model()->index(0, 0);

    // The Watch is created only now, so signals from setup are not recorded.
    auto watch = std::make_unique<Watch>(m_tree->model());
    if (edit == u"add loose") {
        Describe(QStringLiteral("Дверь"), {});
        Trigger("N22");
    } else if (edit == u"add to box") {
        Describe(QStringLiteral("Крышка"), QStringLiteral("Тумба 1"));
        Trigger("N22");
    } else if (edit.startsWith(u"change")) {
        edit == u"change loose" ? Select(1) : Select(0, 1);
        Describe(QStringLiteral("Стенка"), {});
        Trigger("N25");
    } else {
        edit == u"delete loose" ? Select(1) : edit == u"delete box" ? Select(0) : Select(0, 0);
        // The delete action asks for confirmation, so Yes is queued before the action is
        // triggered.
        MessageBox::QueueAnswer(QMessageBox::Yes);
        Trigger("N23");
    }
    // The delete question is the only message allowed; a second message would mean the action was
    // refused.
    QVERIFY2(MessageBox::ShownTexts().size() <= 1, qPrintable(MessageBox::ShownTexts().join(u'\n')));
    const QString done = Touch(kind, parent, row);
    QCOMPARE(watch->touches, QStringList{done});
    const QStringList after = Rows();
    QVERIFY(after != before);
    // Rows lists the box and its two panels, so deleting the box removes three strings, while
    // every other delete removes one.
    QCOMPARE(after.size() - before.size(), kind == u"inserted" ? 1 : kind == u"changed" ? 0 : edit == u"delete box" ? -3 : -1);

    // Undo of an insert is a remove and the other way round; a change is undone by another change
    // of the same row.
    const QString undone = kind == u"inserted" ? QStringLiteral("removed")
                           : kind == u"removed" ? QStringLiteral("inserted")
                                                : kind;
    // Two rounds show that the edit can be undone and redone repeatedly, with the same single
    // touch each time.
    for (int round = 0; round < 2; ++round) {
        watch = std::make_unique<Watch>(m_tree->model());
        Trigger("Undo");
        QCOMPARE(watch->touches, QStringList{Touch(undone, parent, row)});
        QCOMPARE(Rows(), before);
        // After the box itself is deleted, the persistent index stays invalid even once the box
        // comes back, so its expansion cannot be checked.
        QVERIFY(m_tree->isExpanded(box) || edit == u"delete box");
        watch = std::make_unique<Watch>(m_tree->model());
        Trigger("Redo");
        QCOMPARE(watch->touches, QStringList{done});
        QCOMPARE(Rows(), after);
        // box is invalid only in the "delete box" row; otherwise it must be open after every redo.
        if (box.isValid())
            QVERIFY(m_tree->isExpanded(box));
    }
}

QTEST_MAIN(TestOrderTree)
#include "tst_ordertree.moc"
