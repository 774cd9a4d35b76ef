#pragma once

#include <QListWidget>

// A list that asks for room for a few lines only, whatever it holds, so
// that a form with lists in it fits on the screen; it grows with the form.
class ShortList : public QListWidget
{
public:
    ShortList(QWidget *parent, int lines)
        : QListWidget(parent)
        , m_lines(lines)
    {
    }

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return {QListWidget::sizeHint().width(), m_lines * (fontMetrics().lineSpacing() + 2) + frame};
    }

private:
    int m_lines;
};
