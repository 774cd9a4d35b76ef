/*
 * Show stamps the note with the time and keeps it whole in m_note; Fit, run again at every resize,
 * shows it shortened in the middle to the label's width.
 */
#include "StatusNote.h"

#include <QTime>

StatusNote::StatusNote(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("OutputNote"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void StatusNote::Show(const QString &note)
{
    m_note = QTime::currentTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" — ") + note;
    setToolTip(m_note);
    setAccessibleName(m_note);
    Fit();
}

QSize StatusNote::minimumSizeHint() const
{
    // Width zero lets the layout squeeze the label, and Fit then shortens the text to match.
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusNote::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void StatusNote::Fit()
{
    setText(fontMetrics().elidedText(m_note, Qt::ElideMiddle, qMax(0, contentsRect().width())));
}
