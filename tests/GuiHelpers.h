#pragma once

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <functional>
#include <source_location>

// Types text into a widget key by key. QTest::keyClicks only knows ASCII,
// and users type Cyrillic.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Answers the next dialog or popup menu the program shows, as a user would:
// once it is on the screen and its own event loop runs, never on a timer
// that a busy machine may fire before the dialog is there. A watcher that
// expects a dialog fails the test when it goes without having seen one.
class WhenShown : public QObject
{
public:
    enum class Expect { Dialog, MaybeNone };

    explicit WhenShown(std::function<void(QWidget *)> answer, Expect expect = Expect::Dialog,
                       std::source_location where = std::source_location::current())
        : WhenShown(nullptr, std::move(answer), expect, where)
    {
    }

    // Only a window of this kind: a long command may show its progress first.
    WhenShown(const QMetaObject &kind, std::function<void(QWidget *)> answer, Expect expect = Expect::Dialog,
              std::source_location where = std::source_location::current())
        : WhenShown(&kind, std::move(answer), expect, where)
    {
    }

    ~WhenShown() override
    {
        qApp->removeEventFilter(this);
        if (m_expect == Expect::Dialog && !m_came && !QTest::currentTestFailed())
            QTest::qFail("no dialog was shown", m_where.file_name(), int(m_where.line()));
    }

    WhenShown(const WhenShown &) = delete;
    WhenShown &operator=(const WhenShown &) = delete;

    bool Came() const { return m_came; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_came || event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || !(qobject_cast<QDialog *>(widget) || qobject_cast<QMenu *>(widget))
            || (m_kind && !m_kind->cast(widget)))
            return false;
        m_came = true;
        qApp->removeEventFilter(this);
        // Shown, but its event loop starts only after the show: answered
        // from inside that loop, so that closing it ends the loop.
        QMetaObject::invokeMethod(
            widget, [widget, answer = m_answer] { answer(widget); }, Qt::QueuedConnection);
        return false;
    }

private:
    WhenShown(const QMetaObject *kind, std::function<void(QWidget *)> answer, Expect expect, std::source_location where)
        : m_kind(kind)
        , m_answer(std::move(answer))
        , m_expect(expect)
        , m_where(where)
    {
        qApp->installEventFilter(this);
    }

    const QMetaObject *m_kind;
    std::function<void(QWidget *)> m_answer;
    Expect m_expect;
    std::source_location m_where;
    bool m_came = false;
};
