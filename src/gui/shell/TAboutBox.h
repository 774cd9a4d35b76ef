/*
 * Declares the modal dialog that shows the program's "О программе" information.
 */
#pragma once

#include <QDialog>

// "О программе".
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
};
