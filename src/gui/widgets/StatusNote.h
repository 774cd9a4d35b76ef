#pragma once

#include <QLabel>

// A line in the status bar that tells where the last export, PDF or box
// file went, with the time it was written. A long path is shortened in its
// middle to the room there is, never making the window wider; the whole
// text stays in the tooltip and for a screen reader.
class StatusNote : public QLabel
{
    Q_OBJECT

public:
    explicit StatusNote(QWidget *parent = nullptr);

    void Show(const QString &note);
    // The whole text, however it is shortened on screen.
    const QString &Note() const { return m_note; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Fit();

    QString m_note;
};
