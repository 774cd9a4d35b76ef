/*
 * An about dialog with a fixed size. The program icon sits on the left and spans three rows. The
 * product name, version and description are stacked to its right. The button row spans both
 * columns below them.
 */
#include "TAboutBox.h"

#include "AppIcon.h"

#include "gui/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(AppIcon::Icon().pixmap(64, 64));
    auto *product = new QLabel(QStringLiteral("\"Ральвекс\""), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    // The name is drawn bold at 1.4 times the label's font size: a 9-point font becomes 12.6
    // points.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    product->setFont(bold);
    auto *version = new QLabel(QStringLiteral("Версия 3.0"), this);
    version->setObjectName(QStringLiteral("Version"));
    auto *comments = new QLabel(QStringLiteral("Программа для мебельного производства: раскрой, расчет стоимости "
                                               "и печать заказов.\nПрава на программу принадлежат ее авторам."),
                                this);
    comments->setObjectName(QStringLiteral("Comments"));
    // Word wrap lets the long description break into lines instead of widening the dialog to its
    // full length.
    comments->setWordWrap(true);

    auto *buttons = DialogButtons(this, QStringLiteral("OKButton"));

    auto *layout = new QGridLayout(this);
    // The icon spans rows 0–2 and is aligned to the top, so it does not center against the three
    // text labels.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(product, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(comments, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // SetFixedSize locks the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
