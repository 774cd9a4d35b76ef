#pragma once

#include <QString>

class OrderDocument;
class QWidget;
class RecoveryKeeper;

// At start: the orders that programs ended by a crash or a power cut left
// unsaved are offered back, the newest first. The first one the user takes
// opens as an order with unsaved changes under its own file name (a copy
// older than the order, saved since by another window, under a name of its
// own); one he declines with "Нет" is dropped, and one he puts off
// ("Отмена", Escape, closing the question) is offered at the next start.
namespace RecoveryQuestion {

void Offer(QWidget *window, OrderDocument &document, RecoveryKeeper &keeper, const QString &folder);

} // namespace RecoveryQuestion
