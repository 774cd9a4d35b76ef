/*
 * Lets a directory edit go on: empty order passes, else confirm, save, close.
 */
#include "CloseOrderStep.h"

bool CloseOrderStep::Run() const
{
    if (panelCount() == 0)
        return true;
    if (!confirm(Question))
        return false;
    if (!save())
        return false;
    closeOrder();
    return true;
}
