#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class TMyPaz;

// "Пропил": the price of one running metre of groove.
class TPropil : public QDialog
{
    Q_OBJECT

public:
    explicit TPropil(QWidget *parent = nullptr);

    // On OK the groove price is the one typed and true is returned.
    bool Edit(TMyPaz *paz);

    std::function<bool()> mayWrite;

    void accept() override;

private:
    QLineEdit *m_price;
    double m_value = 0.0;
};
