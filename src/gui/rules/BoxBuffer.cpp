#include "BoxBuffer.h"

#include "app/ShortList.h"
#include "app/StandardIcon.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

BoxBuffer::BoxBuffer(QWidget *parent)
    : QWidget(parent)
    , m_list(new ShortList(this, 4))
{
    setObjectName(QStringLiteral("BufferPanel"));
    m_list->setObjectName(QStringLiteral("Buffer"));
    m_list->setAccessibleName(QStringLiteral("Буфер коробов"));
    struct Button
    {
        const char *name;
        QString hint;
        QStyle::StandardPixmap glyph;
        void (BoxBuffer::*signal)();
    };
    const Button buttons[] = {
        {"BufferPut", QStringLiteral("Поместить в буфер"), QStyle::SP_ArrowDown, &BoxBuffer::putRequested},
        {"BufferChange", QStringLiteral("Изменить в буфере"), QStyle::SP_BrowserReload, &BoxBuffer::overwriteRequested},
        {"BufferDelete", QStringLiteral("Удалить из буфера"), QStyle::SP_DialogDiscardButton, &BoxBuffer::deleteRequested},
        {"BufferClear", QStringLiteral("Очистить буфер"), QStyle::SP_TrashIcon, &BoxBuffer::clearRequested},
        {"BufferSave", QStringLiteral("Сохранить буфер как..."), QStyle::SP_DialogSaveButton, &BoxBuffer::saveRequested},
        {"BufferOpen", QStringLiteral("Открыть в буфер"), QStyle::SP_DialogOpenButton, &BoxBuffer::openRequested},
        {"BufferUnfold", QStringLiteral("Разложить буфер на панели"), QStyle::SP_MediaPlay, &BoxBuffer::unfoldRequested},
    };
    auto *strip = new QHBoxLayout;
    for (const Button &b : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setIcon(StandardIcon(this, b.glyph));
        button->setToolTip(b.hint);
        button->setStatusTip(b.hint);
        button->setAccessibleName(b.hint);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, b.signal);
        strip->addWidget(button);
    }
    strip->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(strip);
    layout->addWidget(m_list, 1);

    auto *del = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &BoxBuffer::deleteRequested);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT lineActivated(m_list->row(item)); });
}

QStringList BoxBuffer::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines.append(m_list->item(i)->text());
    return lines;
}

namespace {
constexpr int kOriginRole = Qt::UserRole + 1;
}

QString BoxBuffer::Line(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item ? item->text() : QString();
}

void BoxBuffer::SetLines(const QStringList &lines, const QString &fileName)
{
    m_list->clear();
    m_list->addItems(lines);
    if (fileName.isEmpty())
        return;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setData(kOriginRole, QStringLiteral("файл «%1», строка %2").arg(fileName).arg(i + 1));
}

QString BoxBuffer::Origin(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item ? item->data(kOriginRole).toString() : QString();
}

void BoxBuffer::Append(const QString &line)
{
    m_list->addItem(line);
}

int BoxBuffer::CurrentRow() const
{
    return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentRow() : -1;
}

void BoxBuffer::SetLine(int row, const QString &line)
{
    m_list->item(row)->setText(line);
    m_list->item(row)->setData(kOriginRole, QVariant());
}

void BoxBuffer::RemoveLine(int row)
{
    delete m_list->takeItem(row);
}
