#include "NavigatorBar.h"

#include "gui/widgets/StandardIcon.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

NavigatorBar::NavigatorBar(bool insertAndDelete, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DBNavigator1"));
    struct Spec
    {
        const char *name;
        QString hint;
        QStyle::StandardPixmap glyph;
    };
    const Spec specs[] = {
        {"First", QStringLiteral("В начало"), QStyle::SP_MediaSkipBackward},
        {"Prior", QStringLiteral("Назад"), QStyle::SP_MediaSeekBackward},
        {"Next", QStringLiteral("Вперед"), QStyle::SP_MediaSeekForward},
        {"Last", QStringLiteral("В конец"), QStyle::SP_MediaSkipForward},
        {"Insert", QStringLiteral("Вставить"), QStyle::SP_FileDialogNewFolder},
        {"Delete", QStringLiteral("Удалить"), QStyle::SP_TrashIcon},
    };
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const int count = insertAndDelete ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(specs[i].name));
        button->setIcon(StandardIcon(this, specs[i].glyph));
        button->setToolTip(specs[i].hint);
        button->setStatusTip(specs[i].hint);
        button->setAccessibleName(specs[i].hint);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, i] { Q_EMIT clicked(Button(i)); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    layout->addStretch();
}

QToolButton *NavigatorBar::ButtonOf(Button button) const
{
    return m_buttons.value(int(button));
}
