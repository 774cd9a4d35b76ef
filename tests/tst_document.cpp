/*
 * Qt Test cases for OrderDocument. init runs before every case and gives it a fresh document that
 * has loaded the good reference directories and reopened the three-panel order fixture. Edits are
 * built as OrderEdit objects, by hand or through PanelEditing, and then passed to Apply and
 * Revert. The cases check the panel list, the bytes Save writes, the saved flag and the signals
 * caught by QSignalSpy. Saved output is read back with Bytes so it can be compared byte for byte
 * with the fixture file.
 */
#include "core/document/OrderDocument.h"
#include "core/model/PanelEditing.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void undoingEverythingGivesTheOpenedFile();
    void savedStateFollowsTheHistory();
    void removalsComeAsRunsFromTheEnd();
    void changedPanelIsReplacedBothWays();
    void directoriesStayWhileTheOrderHoldsPanels();
    void openingThatFailsToReadKeepsTheOrder();
    void panelsWhoseNamesRunTogetherStayApart();
    void changedPanelKeepsItsOwnColours();

private:
    // The path is built by literal concatenation with the compile-time RALVEX_TEST_DATA macro, so
    // the macro must expand to a string literal.
    static QString Fixture(const QString &name) { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }
    // Yields an empty array when the file cannot be opened, so a missing file and an empty file
    // compare equal.
    static QByteArray Bytes(const QString &path);
    // Sets only the name, the sizes and the count; the box name stays default, which is why loose
    // panels are later looked up with an empty QString box.
    static TMyPanel Loose(const QString &name);
    // Returns empty when Save fails; callers test isEmpty or compare bytes, so a failed save fails
    // the check.
    QByteArray Saved();

    // One directory lives for the whole test object, and every Saved call overwrites the same
    // saved.zk3.
    QTemporaryDir m_dir;
    std::unique_ptr<OrderDocument> m_document;
};

QByteArray TestDocument::Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TMyPanel TestDocument::Loose(const QString &name)
{
    TMyPanel panel;
    panel.Name = name;
    panel.Width = 100;
    panel.Length = 200;
    panel.Kol = 1;
    return panel;
}

QByteArray TestDocument::Saved()
{
    const QString path = m_dir.filePath(QStringLiteral("saved.zk3"));
    if (!m_document->Save(path))
        return {};
    return Bytes(path);
}

void TestDocument::init()
{
    // Replacing the pointer destroys the previous case's document, so no history or signals carry
    // over.
    m_document = std::make_unique<OrderDocument>();
    // A failed QVERIFY in init fails the case that follows, which keeps every case starting from
    // the known three-panel order.
    QVERIFY(m_document->LoadDirectories(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    QVERIFY(m_document->Reopen(Fixture(QStringLiteral("order.zk3"))).IsOk());
    QCOMPARE(m_document->Order().Count(), 3);
}

// Deleting, changing, adding and deleting a box, then undoing it all, gives
// the very bytes the order was opened from; redoing gives the edited order.
void TestDocument::undoingEverythingGivesTheOpenedFile()
{
    const TPanelList &order = m_document->Order();
    std::vector<std::unique_ptr<OrderEdit>> steps;
    // The edits are kept alive after Apply because Revert later needs the same objects, in the
    // order they were applied.
    const auto run = [&](std::unique_ptr<OrderEdit> edit) {
        m_document->Apply(*edit);
        steps.push_back(std::move(edit));
    };
    run(PanelEditing::DeletePanel(QStringLiteral("Бок"), QStringLiteral("Тумба 1"), order));
    auto change = std::make_unique<OrderEdit>();
    // A change is a removal plus an append marked as replacing; position 1 refers to the order as
    // it stands after the first deletion.
    change->TakeOut(1);
    change->Append(Loose(QStringLiteral("Полка широкая")));
    change->SetReplacing(true);
    run(std::move(change));
    auto add = std::make_unique<OrderEdit>();
    add->Append(Loose(QStringLiteral("Дверь")));
    run(std::move(add));
    run(PanelEditing::DeleteBox(QStringLiteral("Тумба 1"), order));
    // Worked count: 3 panels, minus 1 deleted, unchanged by the replacement, plus 1 added, and the
    // box deletion then leaves 2.
    QCOMPARE(order.Count(), 2);
    const QByteArray edited = Saved();

    // Undo runs in reverse, because each edit's positions refer to the order as it was when that
    // edit was applied.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        m_document->Revert(**step);
    QCOMPARE(Saved(), Bytes(Fixture(QStringLiteral("order.zk3"))));
    for (auto &step : steps)
        m_document->Apply(*step);
    QCOMPARE(Saved(), edited);
}

void TestDocument::savedStateFollowsTheHistory()
{
    QSignalSpy saved(m_document.get(), &OrderDocument::savedChanged);
    QVERIFY(m_document->IsSaved());
    OrderEdit first;
    first.Append(Loose(QStringLiteral("Дверь")));
    m_document->Apply(first);
    QVERIFY(!m_document->IsSaved());
    m_document->Revert(first);
    QVERIFY(m_document->IsSaved());
    // Two signals: one when the first Apply left the saved state and one when Revert returned to
    // it.
    QCOMPARE(saved.count(), 2);

    // Saving here moves the saved point to the state with the first edit applied.
    m_document->Apply(first);
    QVERIFY(!Saved().isEmpty());
    QVERIFY(m_document->IsSaved());
    m_document->Revert(first);
    QVERIFY(!m_document->IsSaved());
    m_document->Apply(first);
    QVERIFY(m_document->IsSaved());

    // Another step taken after an undo reaches a state never saved.
    m_document->Revert(first);
    OrderEdit other;
    other.Append(Loose(QStringLiteral("Стенка")));
    m_document->Apply(other);
    QVERIFY(!m_document->IsSaved());

    // Leaving the branch and reapplying first returns to the saved state, and an empty edit
    // applied afterwards does not leave it.
    OrderEdit nothing;
    m_document->Revert(other);
    m_document->Apply(first);
    m_document->Apply(nothing);
    QVERIFY(m_document->IsSaved());
}

void TestDocument::removalsComeAsRunsFromTheEnd()
{
    OrderEdit add;
    for (const char *name : {"А", "Б", "В"})
        add.Append(Loose(QString::fromUtf8(name)));
    // The order now holds six panels, with А, Б and В at positions 3, 4 and 5.
    m_document->Apply(add);
    QSignalSpy removing(m_document.get(), &OrderDocument::panelsAboutToBeRemoved);
    QSignalSpy inserted(m_document.get(), &OrderDocument::panelsInserted);
    QSignalSpy changed(m_document.get(), &OrderDocument::orderChanged);
    OrderEdit remove;
    // Positions 0 and 1 form one run, and 3 and 5 are single runs.
    for (int position : {0, 1, 3, 5})
        remove.TakeOut(position);
    m_document->Apply(remove);
    QCOMPARE(m_document->Order().Count(), 2);
    QCOMPARE(removing.count(), 3);
    // Each signal carries a start and a count, and the runs come highest first, so earlier
    // positions stay valid while later runs are removed.
    QCOMPARE(removing.at(0), (QVariantList{5, 1}));
    QCOMPARE(removing.at(1), (QVariantList{3, 1}));
    QCOMPARE(removing.at(2), (QVariantList{0, 2}));
    m_document->Revert(remove);
    QCOMPARE(inserted.count(), 3);
    // Reverting reinserts the runs lowest first, starting with (0, 2).
    QCOMPARE(inserted.at(0), (QVariantList{0, 2}));
    // One orderChanged per Apply and per Revert, not one per run.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_document->Order().Item(5).Name, QStringLiteral("В"));
}

void TestDocument::changedPanelIsReplacedBothWays()
{
    // The address is kept to check after the round trip that the very object at position 2 is back
    // there.
    const TMyPanel *shelf = &m_document->Order().Item(2);
    QSignalSpy replaced(m_document.get(), &OrderDocument::panelReplaced);
    QSignalSpy removing(m_document.get(), &OrderDocument::panelsAboutToBeRemoved);
    OrderEdit change;
    change.TakeOut(0);
    change.Append(Loose(QStringLiteral("Бок новый")));
    change.SetReplacing(true);
    m_document->Apply(change);
    QCOMPARE(replaced.count(), 1);
    // The replacement lands at the end (position 2) on Apply, and the original goes back to 0 on
    // Revert.
    QCOMPARE(replaced.at(0).at(1).toInt(), 2);
    QCOMPARE(m_document->Order().Item(2).Name, QStringLiteral("Бок новый"));
    m_document->Revert(change);
    QCOMPARE(replaced.count(), 2);
    QCOMPARE(replaced.at(1).at(1).toInt(), 0);
    QCOMPARE(m_document->Order().Item(0).Name, QStringLiteral("Бок"));
    QCOMPARE(&m_document->Order().Item(2), shelf);
    // A replacing edit reports panelReplaced only, never a removal.
    QCOMPARE(removing.count(), 0);
}

void TestDocument::directoriesStayWhileTheOrderHoldsPanels()
{
    QSignalSpy changed(m_document.get(), &OrderDocument::directoriesChanged);
    bool ran = false;
    // The change is refused while the order holds panels, and the callback is not run.
    QVERIFY(!m_document->ChangeDirectories([&](ReferenceDirectories &) { ran = true; }));
    QVERIFY(!ran);
    m_document->Close();
    QCOMPARE(m_document->FileName(), QString());
    QVERIFY(m_document->ChangeDirectories([&](ReferenceDirectories &d) { ran = d.Furn.Count() >= 0; }));
    QVERIFY(ran);
    // Only the accepted change after Close emits directoriesChanged.
    QCOMPARE(changed.count(), 1);
}

void TestDocument::openingThatFailsToReadKeepsTheOrder()
{
    QSignalSpy reset(m_document.get(), &OrderDocument::orderReset);
    // A file that cannot be read leaves the order, the file name and the reset count untouched.
    QVERIFY(!m_document->Open(m_dir.filePath(QStringLiteral("нет.zk3"))).IsOk());
    QCOMPARE(m_document->Order().Count(), 3);
    QCOMPARE(m_document->FileName(), Fixture(QStringLiteral("order.zk3")));
    QCOMPARE(reset.count(), 0);
    // A readable file with bad content clears the order and the file name and emits a single
    // reset.
    QVERIFY(!m_document->Open(Fixture(QStringLiteral("badnumber.zk3"))).IsOk());
    QCOMPARE(m_document->Order().Count(), 0);
    QCOMPARE(m_document->FileName(), QString());
    QCOMPARE(reset.count(), 1);
}

// The loose panel "БокТумба 1" and the panel "Бок" of box "Тумба 1" are two
// panels: deleting one leaves the other, and the loose name "ДноТумба 1" is
// new although box "Тумба 1" has a "Дно".
void TestDocument::panelsWhoseNamesRunTogetherStayApart()
{
    const TPanelList &order = m_document->Order();
    OrderEdit add;
    add.Append(Loose(QStringLiteral("БокТумба 1")));
    m_document->Apply(add);
    // This confirms that a real box panel named "Дно" exists for the uniqueness check below.
    QVERIFY(order.Find(QStringLiteral("Дно"), QStringLiteral("Тумба 1")));
    const auto edit = PanelEditing::DeletePanel(QStringLiteral("БокТумба 1"), QString(), order);
    m_document->Apply(*edit);
    QCOMPARE(order.Count(), 3);
    QVERIFY(order.Find(QStringLiteral("Бок"), QStringLiteral("Тумба 1")));
    QVERIFY(!order.Find(QStringLiteral("БокТумба 1"), QString()));

    PanelInput input;
    input.name = QStringLiteral("ДноТумба 1");
    const PanelEditing::Step step = PanelEditing::AddPanel(input, m_document->Directories(), order);
    // Only the uniqueness reason must be absent; the mostly empty input may give other reasons.
    QVERIFY2(!step.reasons.contains(QStringLiteral("Название панели должно быть уникальным")),
             qPrintable(step.reasons.join(u'\n')));
}

// The side "Бок" has white edges where its scheme "Кухня" gives beech (an
// import's own colours): a change of its description alone keeps them.
void TestDocument::changedPanelKeepsItsOwnColours()
{
    const TPanelList &order = m_document->Order();
    const TMyPanel *side = order.Find(QStringLiteral("Бок"), QStringLiteral("Тумба 1"));
    QVERIFY(side);
    // Every field is copied from the side so that the description alone differs.
    PanelInput input;
    input.scheme = side->Shem;
    input.name = side->Name;
    input.materialType = side->Mater->NMater;
    const TMyTorec *edges[] = {side->Torec1, side->Torec2, side->Torec3, side->Torec4};
    for (int i = 0; i < 4; ++i)
        input.edgeTypes[i] = edges[i]->NTorec;
    input.length = side->Length;
    input.width = side->Width;
    input.kol = side->Kol;
    input.slot = side->Slot;
    input.description = QStringLiteral("с фаской");
    const PanelEditing::Step step =
        PanelEditing::ChangePanel(side->Name, side->KName, input, m_document->Directories(), order);
    // A null edit means ChangePanel rejected the input, and its reasons are printed.
    QVERIFY2(step.edit, qPrintable(step.reasons.join(u'\n')));
    m_document->Apply(*step.edit);
    const TMyPanel *changed = order.Find(QStringLiteral("Бок"), QStringLiteral("Тумба 1"));
    QCOMPARE(changed->Description, QStringLiteral("с фаской"));
    QCOMPARE(changed->Mater->Key(), QStringLiteral("ЛДСП|Бук"));
    const QStringList keys{changed->Torec1->Key(), changed->Torec2->Key(), changed->Torec3->Key(),
                           changed->Torec4->Key()};
    // The expected keys are the side's own mix: one edge matching the material and three white
    // ones, not the scheme's edges.
    QCOMPARE(keys, (QStringList{QStringLiteral("ПВХ|Бук"), QStringLiteral("ПВХ|Белый"), QStringLiteral("ПВХ|Белый"),
                                QStringLiteral("ПВХ|Белый")}));
}

// Runs the cases without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
