#include "Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

const char *const kMarkedProperty = "mnemonicsMarked";

// The letter a caption already has, or a null character.
QChar MarkedLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toUpper();
        ++i;
    }
    return {};
}

qsizetype FreeLetter(const QString &caption, const QSet<QChar> &taken, bool wordStartsOnly)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
        if (c.isLetterOrNumber() && (wordStart || !wordStartsOnly) && !taken.contains(c.toUpper()))
            return i;
    }
    return -1;
}

// One caption of a set that shares its letters, with how to read and set it.
struct Caption
{
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
};

void MarkAll(const QList<Caption> &captions, QSet<QChar> *taken)
{
    // Those marked by hand keep their letters; the others share the rest.
    for (const Caption &caption : captions) {
        const QChar letter = MarkedLetter(caption.text());
        if (!letter.isNull())
            taken->insert(letter);
    }
    for (const Caption &caption : captions) {
        const QString text = caption.text();
        if (MarkedLetter(text).isNull() && !text.isEmpty())
            caption.setText(Mnemonics::Marked(text, taken));
    }
}

void AssignMenu(QMenu *menu)
{
    QList<Caption> captions;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        captions.append({[action] { return action->text(); }, [action](const QString &t) { action->setText(t); }});
        if (action->menu())
            AssignMenu(action->menu());
    }
    QSet<QChar> taken;
    MarkAll(captions, &taken);
}

// The page of a tab widget the control is on, or null for a control beside
// the pages.
QWidget *PageOf(QWidget *widget, QWidget *dialog)
{
    for (QWidget *w = widget; w && w != dialog; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            return w;
    }
    return nullptr;
}

// "OK" and "Отмена" are answered by Enter and Escape; a tool button shows
// a picture or stands in a strip of its own keys.
bool TakesLetter(const QAbstractButton *button)
{
    const QString text = button->text();
    if (qobject_cast<const QToolButton *>(button) || text.isEmpty() || text == u"OK" || text == u"Отмена")
        return false;
    auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
    if (!box)
        return true;
    const QDialogButtonBox::ButtonRole role = box->buttonRole(const_cast<QAbstractButton *>(button));
    return role != QDialogButtonBox::AcceptRole && role != QDialogButtonBox::RejectRole;
}

Caption Of(QLabel *label)
{
    return {[label] { return label->text(); }, [label](const QString &t) { label->setText(t); }};
}

Caption Of(QAbstractButton *button)
{
    return {[button] { return button->text(); }, [button](const QString &t) { button->setText(t); }};
}

Caption Of(QGroupBox *group)
{
    return {[group] { return group->title(); }, [group](const QString &t) { group->setTitle(t); }};
}

} // namespace

void Mnemonics::Install()
{
    static Mnemonics *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Mnemonics(qApp);
    qApp->installEventFilter(filter);
}

QString Mnemonics::Marked(const QString &caption, QSet<QChar> *taken)
{
    qsizetype at = FreeLetter(caption, *taken, true);
    if (at < 0)
        at = FreeLetter(caption, *taken, false);
    if (at < 0)
        return caption;
    taken->insert(caption.at(at).toUpper());
    return caption.left(at) + u'&' + caption.mid(at);
}

void Mnemonics::Assign(QMenuBar *bar)
{
    QList<Caption> captions;
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            continue;
        captions.append({[action] { return action->text(); }, [action](const QString &t) { action->setText(t); }});
        if (action->menu())
            AssignMenu(action->menu());
    }
    QSet<QChar> taken;
    MarkAll(captions, &taken);
}

void Mnemonics::AssignDialog(QWidget *dialog)
{
    // Captions beside the pages (the tabs among them) first, then each page.
    QList<Caption> around;
    QHash<QWidget *, QList<Caption>> pages;
    QList<QWidget *> pageOrder;
    const auto add = [&](QWidget *widget, const Caption &caption) {
        QWidget *page = PageOf(widget, dialog);
        if (!page) {
            around.append(caption);
            return;
        }
        if (!pages.contains(page))
            pageOrder.append(page);
        pages[page].append(caption);
    };
    for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs,
                {[tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString &t) { tabs->setTabText(i, t); }});
    }
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (widget->window() != dialog)
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        auto *group = qobject_cast<QGroupBox *>(widget);
        if (label && label->buddy() && label->textFormat() != Qt::RichText && !label->text().contains(u'<'))
            add(label, Of(label));
        else if (button && TakesLetter(button))
            add(button, Of(button));
        else if (group && !group->title().isEmpty())
            add(group, Of(group));
    }
    QSet<QChar> taken;
    MarkAll(around, &taken);
    for (QWidget *page : pageOrder) {
        QSet<QChar> pageTaken = taken;
        MarkAll(pages.value(page), &pageTaken);
    }
}

bool Mnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !qobject_cast<QDialog *>(watched))
        return false;
    auto *dialog = static_cast<QDialog *>(watched);
    if (!dialog->property(kMarkedProperty).toBool()) {
        dialog->setProperty(kMarkedProperty, true);
        AssignDialog(dialog);
    }
    return false;
}
