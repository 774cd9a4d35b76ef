#pragma once

#include "ReportPreview.h"
#include "core/cutting/LayoutStep.h"
#include "core/reports/CuttingRows.h"
#include "core/base/Status.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class FileFolders;
class OrderDocument;
class Settings;
class QWidget;

// "Вывод" → "Карты раскроя": lays out the order's pieces that go to cutting
// on a worker thread, with a progress window whose "Отмена" stops it, then
// names the pieces that fit no sheet and shows the diagrams of the rest.
// The layout works on a copy of the pieces, so the order may change under
// it without harm; the progress window is modal all the same. The preview's
// "Добавить заказы…" lays the order out again with saved orders, each
// opened as the window opens one, read only.
class WindowLayoutRun : public QObject
{
    Q_OBJECT

public:
    WindowLayoutRun(QWidget *window, const OrderDocument &document, FileFolders &folders, const Settings &settings,
                    const std::function<QString()> &referenceFolder);

    void Run();

    static inline const QString RecordCaption = QStringLiteral("Учесть раскрой");
    static inline const QString RecordedCaption = QStringLiteral("Раскрой учтен");

Q_SIGNALS:
    void fileWritten(const QString &note);

private:
    // A saved order laid out with the open one.
    struct Added
    {
        QString path;
        CutList list;
        CuttingRows::Prices prices;
    };

    // The open order's pieces and those of the orders added, laid out and shown.
    // False when nothing was shown (the reason told).
    [[nodiscard]] bool LayOut(const QList<Added> &added);
    // The open order's pieces as input 1, the orders added after it, their
    // prices added up and their titles in one.
    CutList Joined(const CutList &own, const QList<Added> &added, CuttingRows::Prices *prices, QString *title) const;
    // Asks for saved orders and lays them out with those already there;
    // nothing when one of them cannot be opened, named with the reason.
    void AddOrders(QWidget *parent, const QList<Added> &added);
    // The orders chosen the layout does not hold yet; those it does are named.
    QStringList NotLaidOut(QWidget *parent, const QStringList &chosen, const QList<Added> &added) const;
    // False, with the file and its reason shown, when it cannot be opened or laid out.
    bool ReadOrder(QWidget *parent, const QString &path, Added *added) const;
    // "Сохранить как DXF…" / "Сохранить как SVG…" of the diagrams' preview:
    // a folder named after the open order, the captions naming every order
    // laid out (title); what the preview's foot says, empty when nothing was written.
    QString SaveDrawings(QWidget *parent, const CuttingPlan &plan, const QString &order, const QString &title,
                         const char *suffix);
    // "Учесть раскрой" and "Отменить учет" of the diagrams' preview: the
    // plan shown taken into the reference folder's stock once, and put back.
    // `inputs` are the files of the orders laid out, the open order's first
    // (empty while it has none).
    QList<ReportPreview::Command> StockCommands(std::shared_ptr<const CuttingPlan> plan, const QString &order,
                                                const QStringList &inputs, const CuttingSettings &settings);
    // The titles of the orders among `inputs` whose cut this window recorded
    // and did not take back: recording them again counts their stock twice.
    QStringList RecordedBefore(const QStringList &inputs) const;
    // Notes, or with `by` -1 forgets, a recording of `inputs`.
    void CountRecorded(const QStringList &inputs, int by);
    // The plan and its check, or a plan with `cancelled` set when the user stopped it.
    void Solve(LayoutStep::Result *step);

    QWidget *m_window;
    const OrderDocument &m_document;
    FileFolders &m_folders;
    const Settings &m_settings;
    std::function<QString()> m_referenceFolder;
    // The recordings not taken back, of each order file laid out; and of the
    // open order while it had no file, until another order is opened.
    QHash<QString, int> m_recordedFiles;
    int m_recordedUnsaved = 0;
};
